// The server's own texts, as a LanguageTool client shows them.
#pragma once

namespace uyum::lt::texts {

inline constexpr const char* MinorRule = "UYUM_KUCUK";
inline constexpr const char* MajorRule = "UYUM_BUYUK";
inline constexpr const char* Category = "UYUM";
inline constexpr const char* CategoryName = "Ünlü uyumu";
inline constexpr const char* MinorDescription = "Küçük ünlü uyumu";
inline constexpr const char* MajorDescription = "Büyük ünlü uyumu";
// The consonant rules at suffix joints, in a category of their own: off
// unless enabledRules or enabledCategories names them.
inline constexpr const char* ConsonantRule = "UYUM_UNSUZ";
inline constexpr const char* ConsonantCategory = "UYUM_UNSUZ";
inline constexpr const char* ConsonantCategoryName = "Ünsüz uyumu";
inline constexpr const char* ConsonantDescription = "Ünsüz benzeşmesi, yumuşaması ve türemesi";

}  // namespace uyum::lt::texts
