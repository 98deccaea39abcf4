// The builder and the analyser, each held to the other: a form built from a
// root of the lexicon and suffixes reads back to that root and those
// suffixes, and every reading of a word builds the word again. The test and
// bench/round-trip count the same way. Windows-1254, as the core's texts.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "consonants.h"
#include "grammar.h"
#include "letters.h"
#include "lexicon.h"
#include "morphology.h"
#include "suffixing.h"
#include "vowels.h"

namespace uyum::testing {

struct RoundTrip {
    std::size_t tried = 0, disagreements = 0;
    // Readings passed over: a fault at the root's joint that the consonant
    // check explains (kap + ı for kapı); and a disagreement on a name, an
    // abbreviation or a word with an apostrophe (Döndü + ler for döndüler,
    // ROM'lar, ADI'na), which is how names take their suffixes.
    std::size_t faults = 0, names = 0;
    std::vector<std::string> examples;  // the first few, for a message

    void Disagree(std::string text) {
        ++disagreements;
        if (examples.size() < 40) examples.push_back(std::move(text));
    }
};

// The suffix sequences each root is built with, by its kind.
inline const std::vector<std::string>& NounSequences() {
    static const std::vector<std::string> sequences{
        "-lAr", "-(I)m", "-(s)I", "-DA", "-DAn", "-(y)A", "-(n)In", "-(y)I", "-lAr-(I)m-DA", "-(s)I-DA", "-lIk",
        "-lIk-(y)A", "-lIk-(s)I"};
    return sequences;
}
inline const std::vector<std::string>& VerbSequences() {
    static const std::vector<std::string> sequences{
        "-(I)yor", "-mAk", "-mAk-(y)A", "-mAk-DAn", "-DI", "-(y)AcAk", "-(y)AcAk-(I)m", "-(y)AcAk-(s)I", "-DIk-(I)m",
        "-mA-(I)yor", "-mA-DI", "-(y)Abil-DI"};
    return sequences;
}

// A reading's suffixes with letters, in the usual notation: -lAr-(I)m-DA.
inline std::string NotationsOf(const morphology::Analysis& a) {
    std::string text;
    for (const morphology::Morpheme& m : a.Morphemes()) {
        if (m.end <= m.begin) continue;
        std::string_view notation = grammar::Arc{m.arc}.Notation();
        if (!notation.empty() && notation[0] == '\'') notation.remove_prefix(1);
        text += '-';
        text += notation;
    }
    return text;
}

// Whether a reading's notations are the sequence built: the pronominal n
// of -nDA, -nI, ... is the grammar's, -DA names it as well.
inline bool SameSuffixes(std::string_view read, std::string_view built) {
    std::size_t r = 0, b = 0;
    while (r < read.size() && b < built.size()) {
        if (read[r] == built[b]) {
            ++r;
            ++b;
        } else if (read[r] == 'n' && r > 0 && read[r - 1] == '-' && b > 0 && built[b - 1] == '-') {
            ++r;
        } else {
            return false;
        }
    }
    return r == read.size() && b == built.size();
}

// Whether the lexicon writes a root as a plain word in lower case, which is
// what the builder takes as a common word.
inline bool PlainRoot(std::string_view written) {
    if (written.empty()) return false;
    for (char c : written)
        if (EndsWord(c) || c == '\'' || (c >= '0' && c <= '9') ||
            TurkishLowerTable[static_cast<unsigned char>(c)] != static_cast<unsigned char>(c))
            return false;
    return true;
}

// Builds every sequence on every every-th root of the lexicon (nouns,
// adjectives and verbs) and reads each form back.
inline void FromLexicon(std::size_t every, RoundTrip& out) {
    std::array<morphology::Analysis, 256> found;
    for (lexicon::RootIndex index = 0; index < lexicon::RootCount; index += static_cast<lexicon::RootIndex>(every)) {
        const lexicon::Root root{index};
        const grammar::Kind kind = grammar::KindOf(root);
        if (kind != grammar::Kind::Noun && kind != grammar::Kind::Adjective && kind != grammar::Kind::Verb) continue;
        if (!PlainRoot(root.Written())) continue;
        for (const std::string& sequence : kind == grammar::Kind::Verb ? VerbSequences() : NounSequences()) {
            const suffixing::Result built = suffixing::AddSuffixesTo(index, sequence);
            if (built.status != suffixing::Status::Built) continue;
            ++out.tried;
            const std::size_t count = morphology::Analyse(built.form, found);
            bool read = false;
            for (std::size_t k = 0; k < count && !read; ++k)
                read = found[k].root == index && SameSuffixes(NotationsOf(found[k]), sequence);
            if (!read) out.Disagree(std::string(root.Written()) + " " + sequence + " > " + built.form + ": not read back");
        }
    }
}

// A word in lower case without its circumflexes: the lexicon writes kalbî,
// a text kalbi.
inline std::string Plain(std::string_view word) {
    std::string plain = grammar::Lowered(word);
    for (char& c : plain) {
        const std::size_t at = vowels::Circumflexed.find(c);  // â î û
        if (at != std::string_view::npos) c = "aiu"[at];
    }
    return plain;
}

// Builds each reading of a word on its root; the word must come again.
inline void FromWord(std::string_view word, RoundTrip& out) {
    std::array<morphology::Analysis, 256> found;
    const std::size_t count = morphology::Analyse(word, found);
    const std::string lowered = grammar::Lowered(word), plain = Plain(word);
    const bool apostrophe = lowered.find('\'') != std::string::npos;
    for (std::size_t k = 0; k < count; ++k) {
        const lexicon::Root root{found[k].root};
        const std::string sequence = NotationsOf(found[k]);
        // The root as the lexicon writes it, where the word drops its circumflex (kap for kâp).
        std::string written = lowered;
        const std::string base = grammar::Lowered(root.Written());
        if (base.size() == found[k].rootEnd && Plain(base) == Plain(lowered.substr(0, found[k].rootEnd)))
            written.replace(0, base.size(), base);
        if (RootJointFault(found[k], written) != 0) {
            ++out.faults;
            continue;
        }
        const bool name = grammar::KindOf(root) == grammar::Kind::Name || apostrophe;
        ++out.tried;
        if (sequence.empty()) {
            if (Plain(root.Written()) != plain && !name) out.Disagree(std::string(word) + " = " + std::string(root.Written()) + ": no suffix");
            continue;
        }
        // Along the reading's own arcs: a notation may name two suffixes (-Ir, the aorist and the causative).
        std::vector<std::uint16_t> arcs;
        for (const morphology::Morpheme& m : found[k].Morphemes())
            if (m.end > m.begin) arcs.push_back(m.arc);
        const suffixing::Result built = suffixing::BuildArcs(found[k].root, arcs);
        if (built.status == suffixing::Status::Built && Plain(built.form) == plain) continue;
        if (name) {
            --out.tried;
            ++out.names;
            continue;
        }
        out.Disagree(std::string(word) + " = " + morphology::PartsText(word, found[k]) + ": " +
                     std::string(lexicon::Root{found[k].root}.Written()) + " " + sequence + " > " +
                     (built.status == suffixing::Status::Built ? built.form : built.message));
    }
}

// A word without the quotes around it ('kalem'), kept when letters are left.
inline void Keep(std::string& word, std::vector<std::string>& words) {
    const auto quote = [](char c) { return c == '\'' || c == grammar::RightQuote; };
    while (!word.empty() && quote(word.back())) word.pop_back();
    std::size_t first = 0;
    while (first < word.size() && quote(word[first])) ++first;
    if (first < word.size()) words.push_back(word.substr(first));
    word.clear();
}

// The words of a text, as the core's bytes: runs of letters and apostrophes.
inline std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (!EndsWord(c) && !(c >= '0' && c <= '9') && c != '_') {
            word += c;
            continue;
        }
        Keep(word, words);
    }
    Keep(word, words);
    return words;
}

}  // namespace uyum::testing
