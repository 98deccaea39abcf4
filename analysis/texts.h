// Every text of the checks: the report lines, the lines that --explain adds,
// and the two explanations of the rules. Windows-1254, one byte per
// character; blank lines are a single space.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "windows1254_literal.h"

namespace uyum {

using uyum::literals::operator""_w1254;

namespace report {
inline constexpr std::array<std::string_view, 3> RuleOpenings{
    "   Düz ünlüden sonra, yuvarlak ünlü gelemez. "_w1254,
    "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. "_w1254,
    "   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. "_w1254,
};
inline constexpr std::string_view PositionJoiner = ". ve "_w1254;
inline constexpr std::string_view RuleLineEnding = ". ünlülere dikkat ediniz."_w1254;
inline constexpr std::string_view OneVowelLine =
    "   Tek heceli kelimelerde ünlü uyumu aranmaz. Bir uyumdan söz edilebilmesi için en az iki ünlü gerekir."_w1254;
inline constexpr std::string_view NoVowelLine = "    Yazdığınız kelimede ünlü harf bulunmamaktadır."_w1254;
inline constexpr std::string_view Separator = " "_w1254;
inline constexpr std::string_view ViolationVerdict =
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254;
inline constexpr std::string_view AgreementVerdict = "   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254;

static_assert(RuleOpenings[0].size() == 45 && RuleOpenings[1].size() == 56 && RuleOpenings[2].size() == 49);
static_assert(PositionJoiner.size() == 5 && RuleLineEnding.size() == 25);
static_assert(OneVowelLine.size() == 103 && NoVowelLine.size() == 50 && Separator.size() == 1);
static_assert(ViolationVerdict.size() == 72 && AgreementVerdict.size() == 37);

// The major harmony's rules 4 and 5 and its verdicts.
inline constexpr std::array<std::string_view, 2> MajorRuleOpenings{
    "   Kalın ünlüden sonra, ince ünlü gelemez. "_w1254,
    "   İnce ünlüden sonra, kalın ünlü gelemez. "_w1254,
};
inline constexpr std::string_view MajorViolationVerdict =
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254;
inline constexpr std::string_view MajorAgreementVerdict = "   BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR."_w1254;

static_assert(MajorRuleOpenings[0].size() == 43 && MajorRuleOpenings[1].size() == 43);
static_assert(MajorViolationVerdict.size() == 72 && MajorAgreementVerdict.size() == 37);

// The consonant rules 6 to 8 at a suffix's joint: "   <opening>p ile d yan
// yana gelemez. 5. ve 6. harflere dikkat ediniz.", the letters in lower case.
inline constexpr std::array<std::string_view, 3> ConsonantRuleOpenings{
    "   Sert ünsüzden sonra gelen ekin ilk ünsüzü de serttir (ünsüz benzeşmesi): "_w1254,
    "   Ünlüyle başlayan bir ek gelince kökün sonundaki sert ünsüz yumuşar (ünsüz yumuşaması): "_w1254,
    "   Bu kökün son ünsüzü, ünlüyle başlayan bir ekten önce ikizleşir (ünsüz türemesi): "_w1254,
};
inline constexpr std::string_view ConsonantPairJoiner = " ile "_w1254;
inline constexpr std::string_view ConsonantPairEnd = " yan yana gelemez. "_w1254;
inline constexpr std::string_view ConsonantLineEnding = ". harflere dikkat ediniz."_w1254;
// One verdict line for each consonant rule broken, in their order; one line
// for a text that keeps all three.
inline constexpr std::array<std::string_view, 3> ConsonantViolationVerdicts{
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ BENZEŞMESİNE AYKIRIDIR."_w1254,
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ YUMUŞAMASINA AYKIRIDIR."_w1254,
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ TÜREMESİNE AYKIRIDIR."_w1254,
};
inline constexpr std::string_view ConsonantAgreementVerdict = "   BU KELİME ÜNSÜZ UYUMUNA UYAR."_w1254;

// The opening of any rule's line, 1 to 5.
constexpr std::string_view RuleOpening(std::uint8_t rule) {
    return rule <= RuleOpenings.size() ? RuleOpenings[rule - 1] : MajorRuleOpenings[rule - 1 - RuleOpenings.size()];
}

// Longest opening, two three-digit positions, joiner and ending.
inline constexpr std::size_t MaxRuleLineLength = 56 + 3 + 5 + 3 + 25;

// Said after a rule line whose breach --explain accounts for.
inline constexpr std::string_view YorLine =
    "   Bu ünlü, şimdiki zaman eki -yor'un ünlüsüdür; -yor eki ünlü uyumuna uymaz."_w1254;
// -ek: the line names the suffix, as SuffixNames gives it.
inline constexpr std::string_view SuffixLineStart = "   Bu ünlü, ünlü uyumuna uymayan "_w1254;
inline constexpr std::string_view SuffixLineEnd = " ekinin ünlüsüdür."_w1254;
inline constexpr std::array<std::string_view, 14> SuffixNames{
    "", "-ki"_w1254, "-ken"_w1254, "-(y)abil"_w1254, "-(y)ıver"_w1254, "-(y)agel"_w1254, "-(y)adur"_w1254,
    "-(y)akal"_w1254, "-(y)ayaz"_w1254, "-(y)akoy"_w1254, "-leyin"_w1254, "-mtırak"_w1254, "-gil"_w1254, "-daş"_w1254};
// bilesik: the line names the two parts.
inline constexpr std::string_view CompoundLineStart =
    "   Bu aykırılık, birleşik kelimenin iki parçası arasındadır: "_w1254;
inline constexpr std::string_view CompoundLineEnd = "; birleşik kelimelerde ünlü uyumu aranmaz."_w1254;
// ayri: the line names the two words, and the breach still counts.
inline constexpr std::string_view ApartLineStart = "   Bu aykırılık, bitişik yazılmış iki kelimenin arasındadır: "_w1254;
inline constexpr std::string_view ApartLineEnd = "; TDK bu birleşiği ayrı yazar."_w1254;
// kok: the line names the root and its origin.
inline constexpr std::string_view RootLineStart = "   Bu aykırılık kelimenin kökünden gelir: "_w1254;
inline constexpr std::string_view RootLineEnd =
    "; kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar."_w1254;
inline constexpr std::string_view InverseRootLineEnd =
    "; bu kökten sonra ekler, kökün son ünlüsüne değil, ince ünlüye uyar."_w1254;
inline constexpr std::string_view UnknownOrigin = "kökeni bilinmiyor"_w1254;
// A root whose suffixes take front vowels, given back ones: "   saat (Arapça),
// ekleri ince ünlüyle alır: saatler."
inline constexpr std::string_view FrontSuffixesLineStart = "   "_w1254;
inline constexpr std::string_view FrontSuffixesLineEnd = ", ekleri ince ünlüyle alır"_w1254;
inline constexpr std::string_view NameLine =
    "   Bu ünlüler bir özel adda ya da kısaltmadadır; özel adlarda ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view EnglishLine =
    "   Bu kelime Türkçe değildir, İngilizce sözlükte bulunur; yabancı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view CodeLikeLine =
    "   Bu kelime bir kod ya da ad gibi yazılmıştır (büyük harf, rakam ya da alt çizgi); yabancı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view UntranslatedLine =
    "   Bu kelime, çevirinin kaynak metninde de aynen geçer: çevrilmeden bırakılmış bir ad, komut ya da terimdir; yabancı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view AddressLine =
    "   Bu kelime, bir e-posta ya da web adresinin parçasıdır; adreslerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view ListedLine =
    "   Bu kelime, kuralın bilinen istisnaları ya da alıntı kelimeleri arasındadır; bu kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view LateRoundedWideLine =
    "   Kelimenin ilk hecesinden sonra o ya da ö var; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view VowelPairLine =
    "   Kelimede iki ünlü yan yana geliyor; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view ConsonantStartLine =
    "   Kelime iki ünsüzle başlıyor; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view LetterJLine =
    "   Kelimede j harfi var; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz."_w1254;
inline constexpr std::string_view CircumflexLine =
    "   Kelimede düzeltme işaretli bir harf (â, î, û) var; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz."_w1254;

// After a rule line whose word has no Turkish reading at all.
inline constexpr std::string_view UnknownLine =
    "   Bu kelime tanınmadı: sözlükte Türkçe bir kökü yok, özel ad ya da yabancı kelime olarak da bilinmiyor."_w1254;
// Before the verdict of a fault, the corrections: "   Önerilen yazım: evler, avlar."
inline constexpr std::string_view SuggestionLineStart = "   Önerilen yazım: "_w1254;
inline constexpr std::string_view SuggestionLineEnd = ".";

// The verdict of a text whose breaches not accounted for lie in words with no Turkish reading.
inline constexpr std::string_view UnknownVerdict =
    "   BU KELİME TANINMADIĞI İÇİN KÜÇÜK ÜNLÜ UYUMUNA AYKIRI OLUP OLMADIĞI BİLİNEMEZ."_w1254;
inline constexpr std::string_view MajorUnknownVerdict =
    "   BU KELİME TANINMADIĞI İÇİN BÜYÜK ÜNLÜ UYUMUNA AYKIRI OLUP OLMADIĞI BİLİNEMEZ."_w1254;

// The verdict of a text whose every breach is accounted for.
inline constexpr std::string_view ExceptionVerdict =
    "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ."_w1254;
inline constexpr std::string_view MajorExceptionVerdict =
    "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ."_w1254;
}  // namespace report

// The short line of a fault, for an editor's list of them:
// "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)", the two vowels
// those of the first breach, each with its ablative.
namespace brief {
inline constexpr std::string_view MinorName = " (küçük ünlü uyumu: "_w1254;
inline constexpr std::string_view MajorName = " (büyük ünlü uyumu: "_w1254;
inline constexpr std::string_view AfterBack = "'dan sonra "_w1254;
inline constexpr std::string_view AfterFront = "'den sonra "_w1254;
inline constexpr std::string_view End = " gelmez)"_w1254;
// A pair that the letters hide: back suffixes after a root whose suffixes take front vowels.
inline constexpr std::string_view FrontSuffixes = " (büyük ünlü uyumu: bu kök ekleri ince ünlüyle alır)"_w1254;
// The consonant rules 6 to 8: " (ünsüz benzeşmesi: p ile d yan yana gelmez)".
inline constexpr std::array<std::string_view, 3> ConsonantNames{
    " (ünsüz benzeşmesi: "_w1254, " (ünsüz yumuşaması: "_w1254, " (ünsüz türemesi: "_w1254};
inline constexpr std::string_view ConsonantJoiner = " ile "_w1254;
inline constexpr std::string_view ConsonantEnd = " yan yana gelmez)"_w1254;
// UTF-8, the one text here that is: Windows-1254 has no arrow, so only the
// library, which writes UTF-8, puts it between a word and its correction.
inline constexpr std::string_view CorrectionArrowUtf8 = " \xE2\x86\x92 ";
}  // namespace brief

// The verdicts as TSV rows, counts and the library name them: no vowel, one
// vowel, obeys, breaks, and breaks only where the rule does not look.
inline constexpr std::array<std::string_view, 6> VerdictNames{"YOK", "TEK", "UYAR", "AYKIRI", "ISTISNA", "BILINMIYOR"};

// ---- The rule information -------------------------------------------------

inline constexpr std::string_view LanguageAssociationAddress = "https://www.tdk.gov.tr"_w1254;

// The explanation of the minor rule, as the information button shows it.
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

namespace detail {
constexpr bool HasLengths(const std::array<std::string_view, 17>& text, std::array<std::size_t, 17> lengths) {
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (text[i].size() != lengths[i]) return false;
    return true;
}
}  // namespace detail
static_assert(detail::HasLengths(RuleInformationText, {1, 39, 1, 182, 1, 236, 1, 134, 1, 171, 1, 143, 1, 90, 1, 1,
                                                       37 + LanguageAssociationAddress.size() + 17}));

// The explanation of the major rule, in the form of the minor one's.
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

// The consonant rules at suffix joints, as --info --rule unsuz gives them.
inline constexpr std::array<std::string_view, 11> ConsonantRuleInformationText{
    " "_w1254,
    "  Ünsüz uyumu kuralları (ekin kelimeye eklendiği yerde):"_w1254,
    " "_w1254,
    "   Ünsüz benzeşmesi: sert ünsüzlerle (f, s, t, k, ç, ş, h, p) biten kelimelere c, d, g ile başlayan bir ek gelince bu ünsüzler ç, t, k olur: kitapta, gözlükçü, yorgunluktan."_w1254,
    " "_w1254,
    "   Ünsüz yumuşaması: p, ç, t, k ile biten kelimelere ünlüyle başlayan bir ek gelince bu ünsüzler b, c, d, ğ (g) olur: kitabı, ağacı, gidiyor, çocuğun, rengi. Tek heceli kelimelerin çoğunda (topu, atı, saçı), bazı alıntı kelimelerde (hukuku) ve özel adlarda (Zeynep'i, Ahmet'e) yumuşama olmaz."_w1254,
    " "_w1254,
    "   Ünsüz türemesi: bazı alıntı kelimelerin son ünsüzü, ünlüyle başlayan bir ek gelince ikizleşir: hak-kı, his-si, sır-rı."_w1254,
    " "_w1254,
    " "_w1254,
    "   *Türk Dil Kurumu internet sitesi (https://www.tdk.gov.tr) ve okul dilbilgisi kitaplarından derlenmiştir."_w1254,
};

}  // namespace uyum
