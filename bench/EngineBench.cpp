// Engine hot paths: the tween engine with 10,000 live tweens, text layout of a paragraph and of a
// whole level view, and one committed preferences write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SqlitePrefs.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayouter.h"
#include "engine/tween/TweenEngine.h"

namespace {

struct Target : engine::Object {
    float value = 0.0f;
};

// One frame of 10,000 float tweens (each 1000 s long so none ends during the run).
void BM_TweenEngineUpdate10k(benchmark::State& state) {
    engine::TweenEngine tweens;
    std::vector<std::unique_ptr<Target>> targets;
    for (int i = 0; i < 10'000; ++i) {
        auto& t = *targets.emplace_back(std::make_unique<Target>());
        tweens.To<float>(
            &t, [&t] { return t.value; }, [&t](const float& v) { t.value = v; }, 1.0f, 1000.0f);
    }
    tweens.Update(0.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_TweenEngineUpdate10k)->Unit(benchmark::kMicrosecond);

const std::string kParagraph =
    "Tomek lies on the floor of the supermarket and screams that he wants the chocolate bar. "
    "People in "
    "the queue are looking. You feel your cheeks burn. You kneel down next to him, take a slow "
    "breath and "
    "say quietly: you really wanted that chocolate, didn't you? It is hard to wait. Zażółć gęślą "
    "jaźń ¿Qué?";

void BM_TextLayoutParagraph(benchmark::State& state) {
    engine::FontLibrary library;
    auto font = library.Default();
    engine::GlyphAtlas& atlas = font->Atlas(36);
    engine::TextSettings settings;
    settings.boxSize = {900, 600};
    engine::TextLayouter layouter;
    engine::TextLayout layout;
    layouter.Layout(kParagraph, settings, atlas, layout);  // warm the glyph cache
    for (auto _ : state) {
        layouter.Layout(kParagraph, settings, atlas, layout);
        benchmark::DoNotOptimize(layout);
    }
    state.SetLabel(std::to_string(kParagraph.size()) + " bytes");
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

// Every text of one level view laid out once, as when a view opens: the narration, two speech
// clouds, the question and three answers, at the sizes and boxes the level screen uses.
void BM_TextLayoutFullView(benchmark::State& state) {
    engine::FontLibrary library;
    auto font = library.Default();
    struct Block {
        std::string text;
        int size;
        engine::Vector2 box;
    };
    const std::vector<Block> blocks = {
        {kParagraph, 40, {1280, 180}},
        {"I want the chocolate! Now! You never buy me anything!", 36, {560, 200}},
        {"Not today, sweetheart. We have sweets at home.", 36, {560, 200}},
        {"What do you do now?", 44, {900, 110}},
        {"Buy the chocolate so that he stops crying and the people stop looking.", 38, {1200, 150}},
        {"Tell him firmly that he is embarrassing you and walk away.", 38, {1200, 150}},
        {"Kneel down, name his feeling and tell him the chocolate stays here.", 38, {1200, 150}},
    };
    engine::TextLayouter layouter;
    engine::TextLayout layout;
    for (const Block& b : blocks) {  // warm the glyph caches
        engine::TextSettings settings;
        settings.boxSize = b.box;
        layouter.Layout(b.text, settings, font->Atlas(b.size), layout);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Block& b : blocks) {
            engine::TextSettings settings;
            settings.boxSize = b.box;
            layouter.Layout(b.text, settings, font->Atlas(b.size), layout);
            benchmark::DoNotOptimize(layout);
        }
    }
    for (const Block& b : blocks) {
        bytes += b.text.size();
    }
    state.SetLabel(std::to_string(blocks.size()) + " texts, " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_TextLayoutFullView)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetStringCommitted(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("kq-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::SqlitePrefs prefs(folder.string());
        int i = 0;
        for (auto _ : state) {
            prefs.SetString("KQData", "{\"Categories\":[{\"Type\":0,\"Levels\":[{\"Id\":" +
                                          std::to_string(i++) + "}]}]}");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetStringCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
