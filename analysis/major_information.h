// The explanation of the major vowel harmony, in the form of the minor
// one's: blank lines are one space, text lines begin with three.
#pragma once

#include <array>
#include <string_view>

#include "windows1254_literal.h"

namespace uyum {

using namespace uyum::literals;

// Holds the help text on major vowel harmony as a fixed table of display lines: the rule with
// examples, then native exceptions, loanwords, compounds, suffixes that keep their own vowel, how
// suffixes follow an exceptional word, and the source note after two blank lines. The heading is
// indented by two spaces, one less than the paragraphs. The size 17 counts blank lines too: an
// extra line without raising it fails to compile, while a removed one leaves an empty view at the
// end, not a one-space line.
inline constexpr std::array<std::string_view, 17> MajorRuleInformationText{
    " "_w1254,
    "  Büyük ünlü uyumu kuralı:"_w1254,
    " "_w1254,
    "   Bir kelimenin ilk hecesinde kalın ünlü (a, ı, o, u) varsa sonraki hecelerde de kalın ünlü bulunur; ilk hecesinde ince ünlü (e, i, ö, ü) varsa sonraki hecelerde de ince ünlü bulunur: kapı, çocuklar, ağaç, evler, gözlük, öğretmen."_w1254,
    " "_w1254,
    "   Büyük ünlü uyumuna aykırı bazı Türkçe kelimeler de vardır: anne, elma, kardeş, hangi, hani, şişman, inanmak, dahi."_w1254,
    " "_w1254,
    "   Büyük ünlü uyumu, alıntı kelimelerde aranmaz: kitap, kalem, model, badem, gazete."_w1254,
    " "_w1254,
    "   Bitişik yazılan birleşik kelimelerde de büyük ünlü uyumu aranmaz: bilgisayar, açıkgöz, hanımeli."_w1254,
    " "_w1254,
    "   Bazı ekler büyük ünlü uyumuna uymaz: -yor (geliyor), -ken (çalışırken), -leyin (akşamleyin), -mtırak (ekşimtırak), -gil (baklagiller), -ki aitlik eki (akşamki, yarınki) ve bazı kelimelerde -daş/-taş (meslektaş, dindaş)."_w1254,
    " "_w1254,
    "   Büyük ünlü uyumuna aykırı kelimelere getirilen ekler, kelimenin son ünlüsüne uyar: anne-si, adalet-li."_w1254,
    " "_w1254,
    " "_w1254,
    "   *Türk Dil Kurumu internet sitesi (https://www.tdk.gov.tr) ve okul dilbilgisi kitaplarından derlenmiştir."_w1254,
};

}  // namespace uyum
