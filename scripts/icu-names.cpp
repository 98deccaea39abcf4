// Writes the Turkish names that ICU's own data gives for languages,
// regions and the exemplar cities of time zones, one a line, sorted: those
// of one word only. scripts/vendor-icu-names runs it.
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>

// Three passes, over language codes, region codes and time zone IDs, feed one filter and one set.
// Printing comes after the last pass, because the set does the sorting and drops repeats.
int main() {
    const icu::Locale turkish("tr");
    // Sorted by UTF-8 bytes, not Turkish alphabet order, so a name in Ç comes after one in Z.
    std::set<std::string> names;
    const auto keep = [&](const icu::UnicodeString& name, const char* code) {
        std::string utf8;
        name.toUTF8String(utf8);
        // ICU hands back the code itself when it has no name for it.
        if (utf8.empty() || utf8 == code || utf8.find_first_of(" -.'()/,0123456789") != std::string::npos) return;
        if (!u_isupper(name.char32At(0))) return;
        names.insert(utf8);
    };
    for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code) {
        icu::UnicodeString name;
        icu::Locale(*code).getDisplayLanguage(turkish, name);
        keep(name, *code);
    }
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
        icu::UnicodeString name;
        icu::Locale("", *code).getDisplayCountry(turkish, name);
        keep(name, *code);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> zones(icu::TimeZoneNames::createInstance(turkish, status));
    std::unique_ptr<icu::StringEnumeration> ids(
        icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    // ICU calls do nothing once status holds a failure, so one test covers both factories, before
    // either pointer is used.
    if (U_FAILURE(status)) return 1;
    while (const icu::UnicodeString* id = ids->snext(status)) {
        icu::UnicodeString city;
        zones->getExemplarLocationName(*id, city);
        keep(city, "");
    }
    for (const std::string& name : names) std::cout << name << '\n';
    // snext returns null at the end and on failure alike; only status tells them apart.
    return U_FAILURE(status) ? 1 : 0;
}
