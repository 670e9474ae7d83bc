#pragma once
// IDownloader: a reader of the translation document from one source. Downloader creates a fresh
// reader for every download and pulls its steps once per frame.
//
// Contract of DownloadData: every step yields either nothing (still waiting) or a result; the
// last result yielded is the outcome, and the sequence ends after it. Readers hold no state
// between downloads.
#include <optional>

#include "engine/tasks/Generator.h"
#include "game/plugins/sheet_downloader/DownloadResult.h"

namespace Vendra::Plugins::SheetDownloader {

using DownloadStep = std::optional<DownloadResult>;

class IDownloader {
public:
    virtual ~IDownloader() = default;
    virtual engine::Generator<DownloadStep> DownloadData(int supportedLanguages) = 0;
};

}  // namespace Vendra::Plugins::SheetDownloader
