#include "game/translations/PluralRules.h"

#include "game/translations/I18n.h"

namespace Vendra::Translations {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool IsFew(long long n) {
    const long long tens = n % 100;
    return n % 10 >= 2 && n % 10 <= 4 && (tens < 12 || tens > 14);
}

std::string PutCount(std::string_view form, long long count) {
    std::string out(form);
    const std::string number = std::to_string(count);
    for (size_t at = out.find("{n}"); at != std::string::npos;
         at = out.find("{n}", at + number.size())) {
        out.replace(at, 3, number);
    }
    return out;
}

}  // namespace

PluralCategory PluralRules::CategoryOf(int sysLang, long long count) {
    const long long n = count < 0 ? -count : count;
    switch (I18n::NormaliseLanguage(sysLang)) {
        case I18n::kPolish:
            return n == 1     ? PluralCategory::One
                   : IsFew(n) ? PluralCategory::Few
                              : PluralCategory::Many;
        case I18n::kUkrainian:
            return n % 10 == 1 && n % 100 != 11 ? PluralCategory::One
                   : IsFew(n)                   ? PluralCategory::Few
                                                : PluralCategory::Many;
        case I18n::kFrench:
            return n <= 1 ? PluralCategory::One : PluralCategory::Other;
        default:
            return n == 1 ? PluralCategory::One : PluralCategory::Other;
    }
}

std::vector<PluralCategory> PluralRules::CategoriesOf(int sysLang) {
    const int language = I18n::NormaliseLanguage(sysLang);
    if (language == I18n::kPolish || language == I18n::kUkrainian) {
        return {PluralCategory::One, PluralCategory::Few, PluralCategory::Many};
    }
    return {PluralCategory::One, PluralCategory::Other};
}

std::string_view PluralRules::Name(PluralCategory category) {
    switch (category) {
        case PluralCategory::One:
            return "one";
        case PluralCategory::Few:
            return "few";
        case PluralCategory::Many:
            return "many";
        case PluralCategory::Other:
            break;
    }
    return "other";
}

std::string PluralRules::Pick(std::string_view cell, PluralCategory category, long long count) {
    const std::string_view whole = cell;
    std::string_view wanted;
    std::string_view other;
    std::string_view last;
    bool labelled = false;
    while (true) {
        const size_t bar = cell.find('|');
        const std::string_view part = Trim(cell.substr(0, bar));
        const size_t colon = part.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view name = Trim(part.substr(0, colon));
            const std::string_view form = Trim(part.substr(colon + 1));
            for (PluralCategory c : {PluralCategory::One, PluralCategory::Few, PluralCategory::Many,
                                     PluralCategory::Other}) {
                if (name == Name(c)) {
                    labelled = true;
                    last = form;
                    if (c == category) {
                        wanted = form;
                    }
                    if (c == PluralCategory::Other) {
                        other = form;
                    }
                }
            }
        }
        if (bar == std::string_view::npos) {
            break;
        }
        cell.remove_prefix(bar + 1);
    }
    if (!labelled) {
        return PutCount(Trim(whole), count);
    }
    return PutCount(!wanted.empty() ? wanted : !other.empty() ? other : last, count);
}

}  // namespace Vendra::Translations
