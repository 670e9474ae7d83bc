#include "engine/platform/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kMiB = 1024 * 1024;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void AppendHeader(HeaderList& list, const std::string& header) {
    if (curl_slist* longer = curl_slist_append(list.get(), header.c_str())) {
        list.release();
        list.reset(longer);
    }
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

CURLM* AsMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("[Http] libcurl could not be initialised");
        }
    });
}

HttpResult NetworkError(std::string error) {
    HttpResult result;
    result.networkError = true;
    result.error = std::move(error);
    return result;
}

// libcurl's texts name hosts and ports, not queries; this makes sure of it, because the game may
// write the error text to its log.
std::string WithoutQuery(std::string text, const std::string& url) {
    const size_t query = url.find('?');
    if (query == std::string::npos || query + 1 >= url.size()) {
        return text;
    }
    const std::string secret = url.substr(query + 1);
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), "...");
    }
    return text;
}

}  // namespace

struct CurlHttp::Transfer {
    HttpRequestHandle request;
    EasyHandle easy;
    std::string method = "GET";
    std::optional<HttpPostBody> post;
    HeaderList headers;
    std::string body;
    std::string retryAfter;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
            transfer->bodyTooLarge = true;
            return 0;  // anything but `bytes` aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // One header line at a time; a redirect's headers come first, so the last one seen wins.
    static size_t Header(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        constexpr std::string_view kName = "retry-after:";
        if (line.size() > kName.size()) {
            std::string name(line.substr(0, kName.size()));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name == kName) {
                transfer->retryAfter = Trimmed(line.substr(kName.size()));
            }
        }
        return size * count;
    }
};

void CurlHttp::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(AsMulti(multi));
}

CurlHttp::CurlHttp(Options options) : m_options(options) {
    InitCurlOnce();
    m_multi.reset(curl_multi_init());
    if (!m_multi) {
        Log::Error("[Http] libcurl could not create its transfer set; every request will fail");
    }
}

CurlHttp::~CurlHttp() {
    for (const auto& transfer : m_transfers) {
        curl_multi_remove_handle(AsMulti(m_multi.get()), transfer->easy.get());
        transfer->request->Complete(NetworkError("request cancelled"));
    }
    m_transfers.clear();
    for (const auto& request : m_failedToStart) {
        request->Complete(NetworkError("request cancelled"));
    }
}

std::string CurlHttp::BodyTooLargeText(size_t maxBodyBytes) {
    if (maxBodyBytes >= kMiB && maxBodyBytes % kMiB == 0) {
        return "response body exceeds " + std::to_string(maxBodyBytes / kMiB) + " MiB";
    }
    return "response body exceeds " + std::to_string(maxBodyBytes) + " bytes";
}

HttpRequestHandle CurlHttp::Get(const std::string& url) {
    return Begin(url, std::make_unique<Transfer>());
}

HttpRequestHandle CurlHttp::Post(const std::string& url, HttpPostBody body) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "POST";
    transfer->post = std::move(body);
    return Begin(url, std::move(transfer));
}

HttpRequestHandle CurlHttp::Begin(const std::string& url, std::unique_ptr<Transfer> transfer) {
    auto request = std::make_shared<HttpRequest>(url);
    Log::Info("[Http] " + transfer->method + " " + RedactUrl(url));
    transfer->request = request;
    transfer->maxBodyBytes = m_options.maxBodyBytes;
    if (Start(*transfer)) {
        m_transfers.push_back(std::move(transfer));
    } else {
        Log::Warning("[Http] " + transfer->method + " " + RedactUrl(url) + " could not be started");
        m_failedToStart.push_back(request);
    }
    return request;
}

bool CurlHttp::Start(Transfer& transfer) {
    if (!m_multi) {
        return false;
    }
    transfer.easy.reset(curl_easy_init());
    CURL* easy = transfer.easy.get();
    if (easy == nullptr) {
        return false;
    }
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, transfer.request->Url().c_str()) == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (transfer.post) {
        const HttpPostBody& post = *transfer.post;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(post.body.size()));
        AppendHeader(transfer.headers, "Content-Type: " + post.contentType);
        if (!post.contentEncoding.empty()) {
            AppendHeader(transfer.headers, "Content-Encoding: " + post.contentEncoding);
        }
        // No "100 continue" round trip before the body.
        AppendHeader(transfer.headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get());
    }
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer.post ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, m_options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_options.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(m_options.maxBodyBytes));
    // The cap counts decoded bytes, so a small compressed answer cannot unpack past it.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "KinQuest");
    ok = ok && curl_multi_add_handle(AsMulti(m_multi.get()), easy) == CURLM_OK;
    return ok;
}

void CurlHttp::Update() {
    std::vector<HttpRequestHandle> failed;
    failed.swap(m_failedToStart);
    for (const auto& request : failed) {
        request->Complete(NetworkError("the request could not be started"));
    }
    if (!m_multi) {
        return;
    }
    CancelAbandoned();
    int running = 0;
    curl_multi_perform(AsMulti(m_multi.get()), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(m_multi.get()), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        char* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        auto* transfer = reinterpret_cast<Transfer*>(privateData);
        if (transfer != nullptr) {
            // Finish before Remove: Remove destroys the transfer, and `message` with it.
            const int code = message->data.result;
            Finish(*transfer, code);
            Remove(*transfer);
        }
    }
}

void CurlHttp::Finish(Transfer& transfer, int curlCode) {
    const std::string& url = transfer.request->Url();
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        HttpResult result;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.body);
        result.retryAfter = std::move(transfer.retryAfter);
        Log::Info("[Http] " + transfer.method + " " + RedactUrl(url) + ": " +
                  std::to_string(result.status) + ", " + std::to_string(result.body.size()) +
                  " bytes");
        transfer.request->Complete(std::move(result));
        return;
    }
    std::string error;
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error = BodyTooLargeText(transfer.maxBodyBytes);
    } else if (transfer.errorBuffer[0] != '\0') {
        error = transfer.errorBuffer;
    } else {
        error = curl_easy_strerror(code);
    }
    error = WithoutQuery(std::move(error), url);
    Log::Warning("[Http] " + transfer.method + " " + RedactUrl(url) + " failed: " + error);
    transfer.request->Complete(NetworkError(std::move(error)));
}

void CurlHttp::Remove(Transfer& transfer) {
    curl_multi_remove_handle(AsMulti(m_multi.get()), transfer.easy.get());
    std::erase_if(m_transfers, [&](const auto& held) { return held.get() == &transfer; });
}

void CurlHttp::CancelAbandoned() {
    std::vector<Transfer*> abandoned;
    for (const auto& transfer : m_transfers) {
        if (transfer->request.use_count() == 1) {
            abandoned.push_back(transfer.get());
        }
    }
    for (Transfer* transfer : abandoned) {
        Log::Info("[Http] " + transfer->method + " " + RedactUrl(transfer->request->Url()) +
                  " cancelled");
        Remove(*transfer);
    }
}

}  // namespace engine
