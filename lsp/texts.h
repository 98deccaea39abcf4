// The server's own texts, as an editor shows them.
#pragma once

namespace uyum::lsp::texts {

inline constexpr const char* Source = "uyum";
inline constexpr const char* AddWord = "Sözlüğe ekle";
inline constexpr const char* AddWordToUser = "Kullanıcı sözlüğüne ekle";
inline constexpr const char* IgnoreInDocument = "Bu belgede yoksay";
inline constexpr const char* Replace = "Düzelt: ";  // and the correction
inline constexpr const char* Suggested = "Önerilen yazım: ";  // and the corrections, comma-separated
inline constexpr const char* Syllables = "Heceler: ";
inline constexpr const char* Vowels = "Ünlüler: ";
inline constexpr const char* TooLarge =
    "Bu belge denetlenmedi: boyutu, uyum.maxSize ayarının sınırından büyük.";

}  // namespace uyum::lsp::texts
