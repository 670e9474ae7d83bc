#pragma once
// PluralRules: which plural form of a text a count takes in each language of the table, and the
// cell syntax that holds a text's forms. I18n::GetPluralTranslation calls it; the content tools
// (tools/content/plural_forms.py) apply the same rules and the same syntax.
//
// A plural entry's key ends in "[n]" and each language's cell lists that language's forms as
// "one: {n} raz | few: {n} razy | many: {n} razy"; "{n}" stands for the count. The forms are the
// gettext plural rules: English, Spanish and German one/other (one = 1), French one/other
// (one = 0 or 1), Polish and Ukrainian one/few/many.
#include <string>
#include <string_view>
#include <vector>

namespace Vendra::Translations {

enum class PluralCategory { One, Few, Many, Other };

class PluralRules {
public:
    // The category of `count` in a system-language number (English for a language without a
    // column in the table).
    static PluralCategory CategoryOf(int sysLang, long long count);
    // The categories a language's cell must hold, in its gettext msgstr order.
    static std::vector<PluralCategory> CategoriesOf(int sysLang);
    static std::string_view Name(PluralCategory category);

    // The form of `category` in a cell, with "{n}" replaced by `count`. A cell without that form
    // falls back to its "other" form, then its last one; a cell with no form label at all is one
    // form for every count.
    static std::string Pick(std::string_view cell, PluralCategory category, long long count);
};

}  // namespace Vendra::Translations
