#pragma once
// ReadabilityRules: the content check's rules on how large and how clear every text is drawn,
// and the figures it prints about them. On a 1920 x 1080 screen:
//
//   text size     every text's letters (the top of "h" to the bottom of "p", TextMeasure) at
//                 least 26 px high at text size 100 % and 38 px at 200 %;
//   fit at 200 %  at text size 200 % every text fits the box it has or grows into (the fit at
//                 100 % is the check's overflow rule);
//   contrast      every shown text at least 4.5:1 against what is drawn behind it
//                 (TextMeasure::ContrastOver).
//
// The caller hands each text laid out by its own widget (GetMesh) and names it ("the pl text of
// \"Key\" at Path"); `once` says which measurements are the same text shown in many places (a
// table's text is shown by every level), so that its fault is told once. Summary() is one line
// per rule: the least figure found, where, and how many texts were measured.
//
// Who calls it: ContentCheck, for every level's texts in every language and for the main scene's;
// the tool's tests.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Font;
class ImageData;
class Node;
class Text;
}  // namespace engine

namespace kq_content {

class ReadabilityRules {
public:
    static constexpr float kLeastLetterHeight = 26.0f;       // px, at text size 100 %
    static constexpr float kLeastLargeLetterHeight = 38.0f;  // px, at text size 200 %
    static constexpr float kLeastContrast = 4.5f;

    // `text` laid out at text size `percent` (100 or 200).
    void MeasureSize(const engine::Text& text, int percent, const std::string& once,
                     const std::string& what);
    // `text` laid out at text size 200 %.
    void CheckFit(const engine::Text& text, const std::string& once, const std::string& what);
    // `text` laid out and `behind` the screen drawn without its texts. A text that its groups
    // make fully transparent is not measured.
    void MeasureContrast(const engine::Text& text, const engine::ImageData& behind,
                         const std::string& once, const std::string& what);
    // The alpha the enabled canvas groups at and above `node` give what is drawn there.
    static float GroupOpacity(const engine::Node& node);

    const std::vector<std::string>& Faults() const { return m_faults; }
    std::vector<std::string> Summary() const;

private:
    struct Least {
        float value = 0.0f;
        std::string what;
        int measured = 0;
        int failed = 0;
    };

    float DrawnLetterHeight(const engine::Text& text);
    void Note(Least& least, float value, float floor, const std::string& once,
              const std::string& fault, const std::string& what);

    Least m_size100;
    Least m_size200;
    Least m_contrast;
    int m_fitted = 0;
    int m_cut = 0;
    std::set<std::string> m_told;  // once-keys of the faults given
    std::vector<std::string> m_faults;
    std::map<std::pair<const engine::Font*, int>, float> m_letterHeights;
};

}  // namespace kq_content
