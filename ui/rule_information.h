// The rule explanation behind the information button: 17 fixed lines.
#pragma once

#include <array>
#include <string_view>

#include "windows1254_literal.h"

namespace uyum {

using namespace uyum::literals;

// The last line of the text spells this out again; only the size, 22 bytes, enters the length
// check below.
inline constexpr std::string_view kLanguageAssociationAddress = "https://www.tdk.gov.tr"_w1254;

// One entry is one line of the pane, in Windows-1254 as Append and Insert take it. A spacer line
// holds a single blank, so its length is 1, not 0.
inline constexpr std::array<std::string_view, 17> RuleInformationText{
    " "_w1254,
    "  Küçük ünlü uyumu kuralı iki yönlüdür:"_w1254,
    " "_w1254,
    "   1. Bir kelimenin ilk hecesinde düz ünlü (a, e, ı, i) varsa sonraki hecelerde de düz ünlü bulunur: anlaşmak, yanaşmak, kayıkçı, ısırmak, ılıklaşmak, seslenmek, yelek, bilek, çilek."_w1254,
    " "_w1254,
    "   2. Bir kelimenin ilk hecesinde yuvarlak ünlü (o, ö, u, ü) varsa bunu izleyen ilk hecede dar yuvarlak (u, ü) veya geniş düz (a, e) ünlü bulunur: boyunduruk, çocuk, odun, yorgunluk, yoklamak, vurmak, yumurta, özlemek, güreşmek, sürmek."_w1254,
    " "_w1254,
    "   Küçük ünlü uyumuna aykırı bazı Türkçe kelimeler de vardır: avuç, avurt, çamur, kabuk, kavuk, kavun, kavur-, kavuş-, savur-, yağmur."_w1254,
    " "_w1254,
    "   Küçük ünlü uyumu, alıntı kelimelerde aranmaz: aktör, alkol, bandrol, daktilo, doktor, horoz, kabul, kitap, konsolos, muzır, mühim, mümin, müzik, profesör, radyo, vakur."_w1254,
    " "_w1254,
    "   Küçük ünlü uyumuna aykırı kelimelere getirilen ekler, kelimenin son ünlüsüne uyar: kavun-u, konsolos-luğ-u, mümin-lik, müzik-çi, yağmur-luk."_w1254,
    " "_w1254,
    "   -ki aitlik eki yalnızca birkaç örnekte küçük ünlü uyumuna uyar: bugünkü, dünkü, öbürkü."_w1254,
    " "_w1254,
    " "_w1254,
    "   *Türk Dil Kurumu internet sitesi (https://www.tdk.gov.tr)nden alınmıştır."_w1254,
};

// What Label2 reads while the explanation is shown.
inline constexpr std::string_view InformationCaption = " "_w1254;

namespace detail {
// Compares sizes only, entry by entry, and is constexpr so that the assertion below can run it
// while compiling.
constexpr bool HasLengths(std::array<std::size_t, 17> lengths) {
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (RuleInformationText[i].size() != lengths[i]) return false;
    return true;
}
}  // namespace detail
// Windows-1254 has one byte per character: entry 1 is 39 long, where UTF-8 would give 48 for its
// nine Turkish letters. The last entry is 37 + 22 + 17 = 76. An entry left out of the array would
// leave an empty view at the end, of size 0, and stop the build. Whoever changes a line's length
// must change its number here.
static_assert(detail::HasLengths({1, 39, 1, 182, 1, 236, 1, 134, 1, 171, 1, 143, 1, 90, 1, 1, 37 + kLanguageAssociationAddress.size() + 17}));

}  // namespace uyum
