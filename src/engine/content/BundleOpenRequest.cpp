#include "engine/content/BundleOpenRequest.h"

#include <chrono>
#include <system_error>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Bundle.h"
#include "engine/core/Log.h"

namespace engine {

BundleOpenRequest::BundleOpenRequest(std::string file, AssetDatabase* database)
    : m_file(std::move(file)), m_database(database) {
    try {
        // The worker gets its own copy of the path and returns plain data: it shares nothing with
        // the main thread but the future.
        m_reading =
            std::async(std::launch::async, [file = m_file] { return BundleReader::Read(file); });
    } catch (const std::system_error& e) {
        m_error = "content: " + m_file + ": no thread to read the bundle (" + e.what() + ")";
        m_done = true;
        Log::Error(m_error);
    }
}

BundleOpenRequest::~BundleOpenRequest() {
    if (m_reading.valid()) {
        m_reading.wait();
    }
}

BundleOpenRequest::BundleOpenRequest(BundleOpenRequest&&) noexcept = default;

BundleOpenRequest& BundleOpenRequest::operator=(BundleOpenRequest&& other) noexcept {
    if (this != &other) {
        if (m_reading.valid()) {
            m_reading.wait();
        }
        m_file = std::move(other.m_file);
        m_database = std::move(other.m_database);
        m_reading = std::move(other.m_reading);
        m_bundle = std::move(other.m_bundle);
        m_error = std::move(other.m_error);
        m_done = other.m_done;
    }
    return *this;
}

bool BundleOpenRequest::IsDone() {
    if (m_done) {
        return true;
    }
    if (!m_reading.valid() ||
        m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    BundleReadResult result = m_reading.get();
    m_done = true;
    if (!result.contents) {
        m_error = std::move(result.error);
        Log::Error(m_error);
        return true;
    }
    m_bundle =
        std::make_unique<engine::Bundle>(m_file, std::move(*result.contents), m_database.Get());
    return true;
}

Ref<Bundle> BundleOpenRequest::Bundle() const {
    return Ref<engine::Bundle>(m_bundle.get());
}

}  // namespace engine
