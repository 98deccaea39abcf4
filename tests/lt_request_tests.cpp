// uyum-lt's decoding of a request: form bodies, annotated text, UTF-16 offsets.
#include <gtest/gtest.h>

#include <string>

#include "request.h"

namespace {

using uyum::lt::Annotated;
using uyum::lt::ParseForm;

TEST(LtForm, DecodesPairs) {
    const struct {
        const char* form;
        const char* name;
        const char* value;
    } cases[] = {
        {"text=Bu+evlar&language=tr", "text", "Bu evlar"},
        {"text=Bu+evlar&language=tr", "language", "tr"},
        {"text=%C5%9Fu", "text", "\xC5\x9Fu"},  // şu
        {"text=%c5%9fu", "text", "\xC5\x9Fu"},  // small hex digits too
        {"text=100%", "text", "100%"},          // a % that begins no escape
        {"text=%G1", "text", "%G1"},
        {"text=a%2", "text", "a%2"},
        {"text=a%3D%26b", "text", "a=&b"},
        {"text=first&text=second", "text", "first"},
        {"&&text=x&", "text", "x"},
        {"text", "text", ""},
        {"text=", "text", ""},
        {"a+b=c", "a b", "c"},
        // As LibreOffice 7.4 sends a paragraph: not encoded, its & and % its own.
        {"text=Ali & Veli %50 + evlar.&language=tr-TR", "text", "Ali & Veli %50 + evlar."},
        {"text=Ali & Veli %50 + evlar.&language=tr-TR", "language", "tr-TR"},
        {"text=a=b &language=x&language=tr-TR&level=picky", "text", "a=b &language=x"},
        {"text=a=b &language=x&language=tr-TR&level=picky", "level", "picky"},
        {"text=%C3%A7 evlar", "text", "%C3%A7 evlar"},
        {"text=\xC3\xA7+evlar&language=tr", "text", "\xC3\xA7+evlar"},  // ç+evlar
    };
    for (const auto& c : cases) {
        const auto parameters = ParseForm(c.form);
        const auto found = parameters.find(c.name);
        ASSERT_NE(found, parameters.end()) << c.form;
        EXPECT_EQ(found->second, c.value) << c.form;
    }
    EXPECT_TRUE(ParseForm("").empty());
    EXPECT_TRUE(ParseForm("=x&&=").empty());
}

TEST(LtBody, LibreOfficesUnencodedTextIsReadWhole) {
    const struct {
        const char* body;
        const char* text;
        const char* language;
    } cases[] = {
        // As LibreOffice 7.4 sends it: the text as it is.
        {"text=Ali & Veli %50 + evlar.&language=tr-TR", "Ali & Veli %50 + evlar.", "tr-TR"},
        {"text=%C3%A7 a=b evlar&language=tr-TR", "%C3%A7 a=b evlar", "tr-TR"},
        {"text=\xC3\xA7ok&language=tr-TR&username=&apiKey=", "\xC3\xA7ok", "tr-TR"},
        {"text=bir &language= iki&language=tr", "bir &language= iki", "tr"},
        {"text=yaln\xC4\xB1z", "yaln\xC4\xB1z", nullptr},
        // A form: encoded, nothing left as it is.
        {"text=Ali+%26+Veli&language=tr-TR", "Ali & Veli", "tr-TR"},
        {"language=tr&text=a b", "a b", "tr"},  // not text= first: a form, whatever it holds
    };
    for (const auto& c : cases) {
        const auto parameters = uyum::lt::ParseForm(c.body);
        ASSERT_TRUE(parameters.count("text")) << c.body;
        EXPECT_EQ(parameters.at("text"), c.text) << c.body;
        if (c.language) EXPECT_EQ(parameters.at("language"), c.language) << c.body;
        else EXPECT_FALSE(parameters.count("language")) << c.body;
    }
}

TEST(LtUtf16, Units) {
    EXPECT_EQ(uyum::lt::Utf16Units(""), 0u);
    EXPECT_EQ(uyum::lt::Utf16Units("evlar"), 5u);
    EXPECT_EQ(uyum::lt::Utf16Units("\xC5\x9Fu"), 2u);                    // şu
    EXPECT_EQ(uyum::lt::Utf16Units("\xE2\x80\xA6"), 1u);                 // …
    EXPECT_EQ(uyum::lt::Utf16Units("\xF0\x9F\x98\x80 a"), 4u);           // 😀 a
}

TEST(LtAnnotated, PlainTextOffsets) {
    // Ş u space 😀 space e v l a r: bytes 0 2 3 4 8 9 ..., units 0 1 2 3 5 6 ...
    const Annotated a = Annotated::Plain("\xC5\x9Fu \xF0\x9F\x98\x80 evlar");
    EXPECT_EQ(a.Start(0), 0u);
    EXPECT_EQ(a.Start(9), 6u);
    EXPECT_EQ(a.End(14), 11u);
    EXPECT_EQ(a.Start(3), 2u);  // asked out of order
    EXPECT_EQ(a.SentBytes(), 14u);
}

TEST(LtAnnotated, MarkupCountsForOffsetsAndReadsAsItsInterpretation) {
    std::string error;
    const auto a = Annotated::FromJson(
        R"({"annotation":[{"text":"Bu "},{"markup":"<b>"},{"text":"evlar"},{"markup":"</b>"},)"
        R"({"markup":"<p>","interpretAs":"\n\n"},{"text":"\u015eu evlar"}]})",
        error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->text(), "Bu evlar\n\n\xC5\x9Eu evlar");  // \u015e is Ş
    // evlar: bytes 3 to 8; sent at 3 + 3 = 6, ends at 11, before </b>.
    EXPECT_EQ(a->Start(3), 6u);
    EXPECT_EQ(a->End(8), 11u);
    // The paragraph break stands for <p>: sent from 15 to 18.
    EXPECT_EQ(a->Start(8), 15u);
    EXPECT_EQ(a->End(10), 18u);
    // Şu evlar: its evlar at bytes 14 to 19; sent 18 + 3 = 21 to 26.
    EXPECT_EQ(a->Start(14), 21u);
    EXPECT_EQ(a->End(19), 26u);
    EXPECT_EQ(a->SentBytes(), 3u + 3 + 5 + 4 + 3 + 9);
}

TEST(LtAnnotated, AWordAcrossMarkup) {
    std::string error;
    const auto a = Annotated::FromJson(R"({"annotation":[{"text":"ev"},{"markup":"<i>"},{"text":"lar"}]})", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->text(), "evlar");
    EXPECT_EQ(a->Start(0), 0u);
    EXPECT_EQ(a->End(5), 8u);
}

TEST(LtAnnotated, MalformedData) {
    for (const char* json : {"", "{", "[]", "{}", R"({"annotation":{}})", R"({"annotation":[1]})",
                             R"({"annotation":[{}]})", R"({"annotation":[{"text":1}]})",
                             R"({"annotation":[{"text":"a","markup":"b"}]})",
                             R"({"annotation":[{"text":"a","interpretAs":"b"}]})",
                             R"({"annotation":[{"markup":"a","interpretAs":2}]})",
                             "{\"annotation\":[{\"text\":\"\xFF\"}]}", R"({"annotation":[{"text":"\ud800"}]})"}) {
        std::string error;
        EXPECT_FALSE(Annotated::FromJson(json, error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    const auto empty = Annotated::FromJson(R"({"annotation":[]})", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(empty->Start(0), 0u);
}

}  // namespace
