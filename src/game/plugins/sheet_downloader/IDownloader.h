#pragma once
// IDownloader: a reader of the translation document from one source. Downloader creates a fresh
// reader for every download and pulls its steps once per frame.
//
// Contract of DownloadData: every step yields either nothing (still waiting) or a result; the
// last result yielded is the outcome, and the sequence ends after it. Readers hold no state
// between downloads. `platform` is the downloader's world's, kept (a copy shares the services)
// for the whole download.
#include <optional>

#include "engine/platform/Platform.h"
#include "engine/tasks/Generator.h"
#include "game/plugins/sheet_downloader/DownloadResult.h"

namespace Vendra::Plugins::SheetDownloader {

using DownloadStep = std::optional<DownloadResult>;

class IDownloader {
public:
    virtual ~IDownloader() = default;
    virtual engine::Generator<DownloadStep> DownloadData(engine::Platform platform,
                                                         int supportedLanguages) = 0;
};

}  // namespace Vendra::Plugins::SheetDownloader
