#pragma once
// BundleOpenRequest: the asynchronous open of one bundle file, made by BundleLoader::OpenAsync and
// polled by the frame loop. A worker thread reads and parses the file (BundleReader); the main
// thread, when it polls IsDone(), takes the result, makes the Bundle and logs the problem if any.
// No callback ever runs on the worker.
//
// The request owns the Bundle it opened: destroying the request destroys the bundle and all that
// was loaded from it (Refs to them read null). Destroying a request whose worker is still reading
// waits for the read to finish, so no thread outlives the request's data. Move-only.
#include <future>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/BundleReader.h"
#include "engine/core/Ref.h"

namespace engine {

class Bundle;

class BundleOpenRequest {
public:
    // Starts reading `file` on a worker thread. `database` (not owned, may be null) decodes the
    // bundle's files.
    BundleOpenRequest(std::string file, AssetDatabase* database);
    ~BundleOpenRequest();
    BundleOpenRequest(BundleOpenRequest&&) noexcept;
    BundleOpenRequest& operator=(BundleOpenRequest&&) noexcept;

    // Polls; true once the file has been read (or failed). Main thread only.
    bool IsDone();
    // The opened bundle; null until done, and when the file is missing, truncated or broken.
    Ref<engine::Bundle> Bundle() const;
    // The error line (also logged when the request completed); empty on success.
    const std::string& Error() const { return m_error; }
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
    Ref<AssetDatabase> m_database;
    std::future<BundleReadResult> m_reading;
    std::unique_ptr<engine::Bundle> m_bundle;
    std::string m_error;
    bool m_done = false;
};

}  // namespace engine
