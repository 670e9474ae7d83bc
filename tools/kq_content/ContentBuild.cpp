#include "ContentBuild.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "LevelTemplateBuilder.h"
#include "MainSceneMerger.h"
#include "RegistryBuilder.h"
#include "SceneSource.h"
#include "TemplatePieces.h"
#include "TextFitter.h"
#include "engine/content/BundleWriter.h"
#include "engine/platform/Files.h"

namespace kq_content {
namespace {

using engine::ContentJson;
namespace fs = std::filesystem;

const char* const kCategoryFolders[] = {"handlingemotions", "engagingcooperation",
                                        "resolvingconflicts", "praiseandappreciation"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Makes `link` point at `target`, replacing whatever stood there before.
bool Link(const fs::path& target, const fs::path& link, std::vector<std::string>& problems) {
    std::error_code error;
    if (fs::is_symlink(link, error) && fs::read_symlink(link, error) == target) {
        return true;
    }
    fs::remove_all(link, error);
    fs::create_symlink(target, link, error);
    if (error) {
        problems.push_back(link.string() + ": cannot link to " + target.string() + ": " +
                           error.message());
        return false;
    }
    return true;
}

bool WriteIfChanged(const std::string& file, const std::string& text) {
    if (engine::Files::ReadText(file) == text) {
        return true;
    }
    return engine::Files::WriteTextAtomic(file, text);
}

}  // namespace

ContentBuild::ContentBuild(BuildOptions options) : m_options(std::move(options)) {}

bool ContentBuild::Stage(bool ownScenesFolder, std::vector<std::string>& problems) {
    std::error_code error;
    fs::create_directories(m_options.out, error);
    const fs::path source = fs::absolute(m_options.sourceAssets, error);
    for (const auto& entry : fs::directory_iterator(source, error)) {
        const std::string name = entry.path().filename().string();
        const fs::path staged = fs::path(m_options.out) / name;
        if (name == "scenes" && ownScenesFolder) {
            if (fs::is_symlink(staged, error)) {
                fs::remove(staged, error);
            }
            fs::create_directories(staged, error);
            for (const auto& scene : fs::directory_iterator(entry.path(), error)) {
                if (scene.path().filename() != "main.json" &&
                    !Link(scene.path(), staged / scene.path().filename(), problems)) {
                    return false;
                }
            }
        } else if (!Link(entry.path(), staged, problems)) {
            return false;
        }
    }
    if (error) {
        problems.push_back(m_options.sourceAssets + ": cannot be staged: " + error.message());
        return false;
    }
    return true;
}

bool ContentBuild::Run(std::vector<std::string>& problems) {
    TextFitter fitter;
    return Run(problems, fitter);
}

bool ContentBuild::Run(std::vector<std::string>& problems, TextFitter& fitter) {
    std::string error;
    const std::optional<std::vector<SceneSource>> scenes =
        SceneSource::ReadExport(m_options.scenesExport, error);
    const std::optional<TemplatePieces> pieces =
        scenes ? TemplatePieces::Load(m_options.templates, error) : std::nullopt;
    if (!scenes || !pieces) {
        problems.push_back(error);
        return false;
    }
    if (!fitter.Ok()) {
        problems.push_back("the default font cannot be read: text boxes cannot be sized");
        return false;
    }
    // Without the art's face boxes (a checkout whose art was never generated) the boxes stand
    // where the layout puts them; the content check then reports the missing file.
    std::string facesError;
    const std::optional<FaceBoxes> faces =
        ReadFaceBoxes(m_options.sourceAssets + "/art/char/faces.json", facesError);
    LevelTemplateBuilder builder(*pieces, fitter, faces ? &*faces : nullptr);
    std::vector<std::pair<std::string, ContentJson>> levels;
    for (const SceneSource& scene : *scenes) {
        levels.emplace_back(scene.levelPath, builder.Build(scene, problems));
    }
    const ContentJson registry = RegistryBuilder::Build(*scenes);
    std::optional<ContentJson> main;
    if (!m_options.mainSource.empty() && engine::Files::Exists(m_options.mainSource)) {
        const std::optional<std::string> text = engine::Files::ReadText(m_options.mainSource);
        main = text ? ContentJson::parse(*text, nullptr, false) : ContentJson(nullptr);
        if (!main->is_object()) {
            problems.push_back(m_options.mainSource + ": not a JSON node object");
        } else if (!MainSceneMerger::Merge(*main, registry, error)) {
            problems.push_back(m_options.mainSource + ": " + error);
        }
    }
    if (!problems.empty() || !Stage(main.has_value(), problems)) {
        return false;
    }
    // Bundles of scenes that no longer exist must not linger.
    for (const char* folder : kCategoryFolders) {
        std::error_code ignored;
        fs::remove_all(fs::path(m_options.out) / folder, ignored);
    }
    for (const auto& [path, level] : levels) {
        engine::BundleWriter writer;
        writer.AddTemplateJson(path, level);
        writer.AddTemplateJson(TemplatePieces::kPlayScreenName, pieces->playScreen);
        for (const auto& [clip, text] : pieces->clips) {
            writer.AddText(clip, text, "anim");
        }
        const std::string file = m_options.out + "/" + Lower(path);
        if (!engine::Files::EnsureFolder(fs::path(file).parent_path().string()) ||
            !writer.Write(file)) {
            problems.push_back(file + ": cannot be written");
        }
    }
    const std::string generated = m_options.out + "/generated";
    if (!engine::Files::EnsureFolder(generated) ||
        !engine::Files::WriteTextAtomic(generated + "/registry.json",
                                        registry.dump(1, '\t') + "\n")) {
        problems.push_back(generated + "/registry.json: cannot be written");
    }
    // Where each text is defined, for the content check's messages.
    const ContentJson sources = {{"sources", SceneSource::ReadTextSources(m_options.scenesExport)}};
    if (!WriteIfChanged(generated + "/text-sources.json", sources.dump(1, '\t') + "\n")) {
        problems.push_back(generated + "/text-sources.json: cannot be written");
    }
    if (main && !WriteIfChanged(m_options.out + "/scenes/main.json", main->dump(1, '\t') + "\n")) {
        problems.push_back(m_options.out + "/scenes/main.json: cannot be written");
    }
    return problems.empty();
}

}  // namespace kq_content
