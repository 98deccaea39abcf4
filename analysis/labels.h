// The verdicts and reasons as a person reads them: Turkish words, each with
// a short gloss for a legend. TSV rows, counts, the command line and the
// library keep their codes (VerdictNames, ReasonName); the page shows these.
// Windows-1254, as every text of the core.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "outcomes.h"
#include "windows1254_literal.h"

namespace uyum {

using uyum::literals::operator""_w1254;

struct Label {
    std::string_view name;
    std::string_view gloss;
};

// By Verdict: YOK, TEK, UYAR, AYKIRI, ISTISNA, BILINMIYOR.
inline constexpr std::array<Label, EveryVerdict.size()> VerdictLabels{{
    {"YOK"_w1254, "ünlü yok, uyum aranmaz"_w1254},
    {"TEK"_w1254, "tek ünlü, uyum aranmaz"_w1254},
    {"UYAR"_w1254, "ünlü uyumuna uyar"_w1254},
    {"AYKIRI"_w1254, "ünlü uyumuna aykırı"_w1254},
    {"İSTİSNA"_w1254, "kuralın bilinen bir istisnası, aykırı sayılmaz"_w1254},
    {"BİLİNMİYOR"_w1254, "tanınmayan kelime, uyumu yargılanamaz"_w1254},
}};

// By Reason, None first: yor, ek, bilesik, kok, ozel, yabanci, liste, alinti, ayri.
inline constexpr std::array<Label, ReasonCount> ReasonLabels{{
    {"", ""},
    {"-yor eki"_w1254, "şimdiki zaman eki -yor uyuma girmez"_w1254},
    {"uymayan ek"_w1254, "-ki, -ken, -leyin, -mtırak, -gil gibi ekler uyuma girmez"_w1254},
    {"bileşik kelime"_w1254, "aykırılık, birleşik kelimenin iki parçası arasında"_w1254},
    {"aykırı kök"_w1254, "kökün kendisi uyuma uymaz (doktor, kavun); ekler kökün son ünlüsüne uyar"_w1254},
    {"özel ad"_w1254, "özel ad ya da kısaltma"_w1254},
    {"yabancı kelime"_w1254, "Türkçe olmayan kelime, kod ya da adres"_w1254},
    {"istisna listesi"_w1254, "kuralın bilinen istisnaları ya da alıntı kelimeler arasında"_w1254},
    {"alıntı kelime"_w1254,
     "yerli kelimelerde olmayan bir işaret: j, â, yan yana iki ünlü, başta iki ünsüz, ilk heceden sonra o, ö"_w1254},
    {"ayrı yazılır"_w1254, "TDK bu birleşiği ayrı yazar (yurt dışı, hava yolu); aykırılık sayılır"_w1254},
}};

namespace detail {
constexpr bool Given(const Label& label) { return !label.name.empty() && !label.gloss.empty(); }
constexpr bool EveryLabelGiven() {
    for (Verdict v : EveryVerdict)
        if (!Given(VerdictLabels[static_cast<std::size_t>(v)])) return false;
    for (Reason r : EveryReason)
        if (!Given(ReasonLabels[static_cast<std::size_t>(r)])) return false;
    return true;
}
}  // namespace detail
static_assert(detail::EveryLabelGiven(), "a verdict or reason without its Turkish name");

constexpr const Label& LabelOf(Verdict verdict) { return VerdictLabels[static_cast<std::size_t>(verdict)]; }
constexpr const Label& LabelOf(Reason reason) { return ReasonLabels[static_cast<std::size_t>(reason)]; }

}  // namespace uyum
