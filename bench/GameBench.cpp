// Game hot paths: the translation parse of a 1,000-row document, the saved-record write and read,
// the per-update markup of a word-by-word reveal, and one whole frame of that reveal on its text
// widget (tweens, colours and the widget's mesh).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/data/DataBase.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/scenes/pretty_elements/PrettyText.h"

namespace {

std::string SheetDocument(int rows) {
    std::string json = R"({"range":"Sheet1!A1:D)" + std::to_string(rows) +
                       R"(","majorDimension":"ROWS","values":[)";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) {
            json += ',';
        }
        const std::string n = std::to_string(i);
        json += "[\"Key_" + n + "\",\"The child says \\\"no\\\" for the " + n +
                "th time\\nand sits down.\",\"Dziecko mówi „nie” po raz " + n +
                ".\",\"El niño dice «no» por " + n + "ª vez.\"]";
    }
    return json + "]}";
}

void BM_TranslationParse1000Rows(benchmark::State& state) {
    engine::Node node("Downloader");
    auto& downloader = node.AddComponent<Vendra::Plugins::SheetDownloader::Downloader>();
    const std::string document = SheetDocument(1000);
    for (auto _ : state) {
        auto table = downloader.DeserializeData(document);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_TranslationParse1000Rows)->Unit(benchmark::kMicrosecond);

Vendra::Data::DataBase FullRecord() {
    Vendra::Data::DataBase record;
    for (int c = 0; c < 4; ++c) {
        Vendra::Data::CategoryData category;
        category.Type = static_cast<Vendra::Data::ECategoryMenu>(c);
        for (int l = 0; l < 12; ++l) {
            category.Levels.emplace_back(l, l % 2 == 0, l % 5 == 0);
        }
        record.Categories.push_back(category);
    }
    return record;
}

void BM_SavedRecordWrite(benchmark::State& state) {
    const Vendra::Data::DataBase record = FullRecord();
    for (auto _ : state) {
        std::string text = record.ToJson();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SavedRecordWrite)->Unit(benchmark::kMicrosecond);

void BM_SavedRecordRead(benchmark::State& state) {
    const std::string text = FullRecord().ToJson();
    std::string error;
    for (auto _ : state) {
        auto record = Vendra::Data::DataBase::FromJson(text, error);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_SavedRecordRead)->Unit(benchmark::kMicrosecond);

// One update of the reveal of a 60-word narration: the whole widget text with its colour spans.
void BM_RevealMarkupPerUpdate(benchmark::State& state) {
    engine::Node node("Narration");
    auto& text = node.AddComponent<Vendra::UI::Scenes::PrettyElements::PrettyText>();
    std::string story;
    for (int i = 0; i < 60; ++i) {
        story += (i ? " " : "") + std::string(i % 3 ? "quietly" : "breathe");
    }
    text.CreateTextValue(story);
    size_t part = 0;
    const size_t parts = text.ValidatedText().size();
    for (auto _ : state) {
        std::string markup = text.RevealMarkup(part, engine::Color(0, 0, 0, 0.5f));
        benchmark::DoNotOptimize(markup);
        part = (part + 1) % parts;
    }
}
BENCHMARK(BM_RevealMarkupPerUpdate)->Unit(benchmark::kMicrosecond);

// A 60-word narration at the level screen's size on `node`, laid out and hidden for its reveal.
Vendra::UI::Scenes::PrettyElements::PrettyText& NarrationReveal(engine::Node& node) {
    node.SetSizeDelta({1280.0f, 180.0f});
    auto& widget = node.AddComponent<engine::Text>();
    widget.SetFontSize(40);
    std::string story;
    for (int i = 0; i < 60; ++i) {
        story += (i ? " " : "") + std::string(i % 3 ? "quietly" : "breathe");
    }
    widget.SetText(story);
    auto& reveal = node.AddComponent<Vendra::UI::Scenes::PrettyElements::PrettyText>();
    reveal.Init();
    widget.GetMesh();
    return reveal;
}

// One frame of the narration's reveal as the player sees it: the tween step, the widget's new
// colours and the mesh the canvas draws, for a 60-word narration at the level screen's size.
void BM_RevealFrame(benchmark::State& state) {
    engine::Platform platform;
    platform.device = std::make_shared<engine::FakeDevice>();
    engine::World world(engine::Services{std::move(platform)});
    engine::FixedStepDriver driver(world, 1.0f / 60.0f);
    engine::Node& node = world.AddRoot(std::make_unique<engine::Node>("Narration"));
    auto& reveal = NarrationReveal(node);
    engine::Text& widget = *node.GetComponent<engine::Text>();
    for (auto _ : state) {
        if (!reveal.IsBusy()) {
            reveal.Init();
            reveal.Show([] {});
        }
        driver.RunFrames(1);
        benchmark::DoNotOptimize(widget.GetMesh());
    }
}
BENCHMARK(BM_RevealFrame)->Unit(benchmark::kMicrosecond);

// The same narration revealed the way it once was: the moment's markup written into the widget
// and the text laid out (shaped, wrapped) again on every frame.
void BM_RevealFrameByMarkup(benchmark::State& state) {
    engine::Node node("Narration");
    auto& reveal = NarrationReveal(node);
    engine::Text& widget = *node.GetComponent<engine::Text>();
    const size_t parts = reveal.ValidatedText().size();
    size_t frame = 0;
    for (auto _ : state) {
        // Seven frames a part, as a seven-letter word at 60 fps.
        const float alpha = static_cast<float>(frame % 7 + 1) / 7.0f;
        widget.SetText(reveal.RevealMarkup(frame / 7 % parts, engine::Color(0, 0, 0, alpha)));
        benchmark::DoNotOptimize(widget.GetMesh());
        ++frame;
    }
}
BENCHMARK(BM_RevealFrameByMarkup)->Unit(benchmark::kMicrosecond);

}  // namespace
