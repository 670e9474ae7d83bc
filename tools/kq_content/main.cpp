// kq_content: the content tool of the build.
//
//   kq_content compile --scenes EXPORT.json --templates content/templates --assets-source assets
//                      --out build/<config>/assets [--main-source content/main/main.json]
//   kq_content check --assets build/<config>/assets [--translations FILE] [--registry FILE]
//                    [--main FILE] [--shots DIR]
//                    [--skip-rules answer-lengths,faces,text-size,contrast]
//   kq_content map --out FILE.svg [--scenes EXPORT.json] [--shots DIR [--assets DIR]]
//                  (a --shots folder without pictures is filled by the check first)
//
// The build also names the tool kinquest-content (a link beside it).
//
// Problems go to stderr, one line each, starting with the file they concern; the exit status is 1
// when there was any, 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "ContentCheck.h"
#include "ContentMap.h"
#include "SceneSource.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: kq_content compile --scenes FILE --templates DIR --assets-source DIR "
        "--out DIR [--main-source FILE]\n"
        "       kq_content check --assets DIR [--translations FILE] [--registry FILE] "
        "[--main FILE] [--shots DIR] [--skip-rules answer-lengths,faces,text-size,contrast]\n"
        "       kq_content map --out FILE.svg [--scenes FILE] [--shots DIR [--assets DIR]]\n");
    return 2;
}

bool HasPictures(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") {
            return true;
        }
    }
    return false;
}

int Report(const std::vector<std::string>& problems, const char* what) {
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s); %s\n", problems.size(), what);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc % 2) != 0) {
        return Usage();
    }
    const std::string command = argv[1];
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    const auto option = [&](const char* name) {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    };
    if (command == "compile") {
        kq_content::BuildOptions build{option("--scenes"), option("--templates"),
                                       option("--assets-source"), option("--main-source"),
                                       option("--out")};
        if (build.scenesExport.empty() || build.templates.empty() || build.sourceAssets.empty() ||
            build.out.empty()) {
            return Usage();
        }
        std::vector<std::string> problems;
        kq_content::ContentBuild(build).Run(problems);
        return Report(problems, "nothing written");
    }
    if (command == "check") {
        kq_content::CheckOptions check{option("--assets"),   option("--translations"),
                                       option("--registry"), option("--main"),
                                       option("--shots"),    {}};
        if (check.assetsFolder.empty()) {
            return Usage();
        }
        std::string skipped = option("--skip-rules");
        for (size_t start = 0; start < skipped.size();) {
            const size_t end = std::min(skipped.find(',', start), skipped.size());
            check.skippedRules.insert(skipped.substr(start, end - start));
            start = end + 1;
        }
        kq_content::ContentCheck contentCheck(check);
        const std::vector<std::string> faults = contentCheck.Run();
        for (const std::string& line : contentCheck.Measurements()) {
            std::printf("%s\n", line.c_str());
        }
        if (faults.empty()) {
            std::printf("content check: every level loads, plays and fits\n");
        }
        return Report(faults, "the content check failed");
    }
    if (command == "map") {
        const std::string out = option("--out");
        std::string scenesExport = option("--scenes");
        if (scenesExport.empty()) {
            scenesExport = KQ_SCENES_EXPORT;  // what this build's pipeline wrote
        }
        if (out.empty()) {
            return Usage();
        }
        std::string error;
        const std::optional<std::vector<kq_content::SceneSource>> scenes =
            kq_content::SceneSource::ReadExport(scenesExport, error);
        std::vector<std::string> problems;
        const std::string shots = option("--shots");
        if (scenes && !shots.empty() && !HasPictures(shots)) {
            // No pictures yet: the check plays every view and takes them (about a minute).
            const std::string assets =
                option("--assets").empty() ? KQ_STAGED_ASSETS : option("--assets");
            kq_content::CheckOptions check{assets, "", "", "", shots, {}};
            problems = kq_content::ContentCheck(check).Run();
        }
        if (!scenes) {
            problems.push_back(error);
        } else if (problems.empty() &&
                   kq_content::ContentMap::Write(*scenes, out, shots, problems)) {
            std::printf("%s: %zu scenes\n", out.c_str(), scenes->size());
        }
        return Report(problems, "no map written");
    }
    return Usage();
}
