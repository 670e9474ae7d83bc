#pragma once
// LineBreakRules: the places where a line must not break in the texts of our languages, written
// into the text as the characters the line breaker already honours, so the breaker itself stays
// free of language rules. TextLayouter applies them to the visible characters of every text it
// lays out, which makes the game's widgets and the content compiler's fitter (which measures
// through the same layouter) break every text alike; the content check asks IsGluedWord of the
// last word of each laid-out line.
//
// Rules, each turning one plain space (U+0020) into a no-break space (U+00A0), so the length of
// the text never changes and colour spans keep their characters:
//   - after a one-letter word that Polish, Czech, Slovak and Ukrainian typesetting keep off a
//     line's end (a, i, o, u, w, z, k, s, v and Cyrillic а, в, з, і, й, о, у, я, either case):
//     "kot i pies" -> "kot i\u00A0pies";
//   - before the French closing marks ? ! : ; » and after «, for a text typed with plain spaces
//     ("Oui !" -> "Oui\u00A0!"); texts that already hold U+00A0 or U+202F there are left alone.
// A soft hyphen (U+00AD) the author put into a long word is kept: the breaker may break there and
// shows a hyphen. Line feeds are never touched: a line the author ends stays ended.
#include <string>
#include <string_view>

namespace engine {

class LineBreakRules {
public:
    static constexpr char32_t kNoBreakSpace = 0x00A0;
    static constexpr char32_t kNarrowNoBreakSpace = 0x202F;
    static constexpr char32_t kSoftHyphen = 0x00AD;

    // Rewrites `chars` in place by the rules above.
    static void Apply(std::u32string& chars);
    // The same for UTF-8 text; a text with nothing to change comes back unchanged byte for byte.
    static std::string Apply(std::string_view text);

    // True for one of the one-letter words that may not end a line ("z", "W", "і").
    static bool IsGluedWord(std::u32string_view word);
};

}  // namespace engine
