// The Python module uyum: the library's checks, with results as Python
// objects. Each thread has its own checker; check_many lets go of the GIL
// while it checks.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include <uyum/uyum.h>

namespace py = pybind11;

namespace {

uyum::Checker& ThreadChecker() {
    thread_local uyum::Checker checker;
    return checker;
}

uyum::RuleSet RuleOf(const std::string& rule) {
    if (rule == "minor") return uyum::RuleSet::Minor;
    if (rule == "major") return uyum::RuleSet::Major;
    if (rule == "both") return uyum::RuleSet::Both;
    throw py::value_error("rule must be 'minor', 'major' or 'both', not '" + rule + "'");
}

// The UTF-8 of a str; a TypeError for anything else, and the str's own
// UnicodeEncodeError (a ValueError) for lone surrogates.
std::string_view Utf8(const py::handle& text, const char* function) {
    if (!PyUnicode_Check(text.ptr()))
        throw py::type_error(std::string(function) + "() takes a str, not " + Py_TYPE(text.ptr())->tp_name);
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!data) throw py::error_already_set();
    return {data, static_cast<std::size_t>(size)};
}

std::string Quoted(const std::optional<std::string>& text) {
    return text ? py::repr(py::str(*text)).cast<std::string>() : "None";
}

std::string BreachRepr(const uyum::BreachInfo& b) {
    return "Breach(rule=" + std::to_string(b.rule) + ", j=" + std::to_string(b.j) + ", k=" + std::to_string(b.k) +
           ", first=" + std::to_string(b.first.codePoint) + ", second=" + std::to_string(b.second.codePoint) +
           ", reason=" + Quoted(b.reason.empty() ? std::nullopt : std::optional<std::string>(b.reason)) + ")";
}

std::string ResultRepr(const uyum::TextResult& r) {
    std::string breaches;
    for (const uyum::BreachInfo& b : r.breaches) breaches += (breaches.empty() ? "" : ", ") + BreachRepr(b);
    return "Result(verdict=" + Quoted(r.verdict) + ", minor=" + Quoted(r.minor) + ", major=" + Quoted(r.major) +
           ", breaches=[" + breaches + "])";
}

bool SameBreach(const uyum::BreachInfo& a, const uyum::BreachInfo& b) {
    return a.rule == b.rule && a.j == b.j && a.k == b.k && a.first.codePoint == b.first.codePoint &&
           a.second.codePoint == b.second.codePoint && a.reason == b.reason;
}

}  // namespace

PYBIND11_MODULE(_uyum, m) {
    m.doc() = "The Turkish vowel harmony checks of uyum.";

    py::class_<uyum::BreachInfo>(m, "Breach", R"(A pair of neighbouring vowels that breaks a rule.

rule    1 to 3 the minor rule's (flat then rounded, rounded then wide
        rounded, rounded then narrow flat), 4 and 5 the major rule's (back
        then front, front then back)
j, k    the places of the two vowels among the word's vowels, from 1
first, second
        where the two vowels stand in the str checked: text[first] is the
        first vowel
reason  with explain=True, why the rule does not look for this breach
        ('yor', 'ek', 'liste' or 'alinti'), or None)")
        .def_property_readonly("rule", [](const uyum::BreachInfo& b) { return b.rule; })
        .def_property_readonly("j", [](const uyum::BreachInfo& b) { return b.j; })
        .def_property_readonly("k", [](const uyum::BreachInfo& b) { return b.k; })
        .def_property_readonly("first", [](const uyum::BreachInfo& b) { return b.first.codePoint; })
        .def_property_readonly("second", [](const uyum::BreachInfo& b) { return b.second.codePoint; })
        .def_property_readonly("reason", [](const uyum::BreachInfo& b) -> py::object {
            return b.reason.empty() ? py::none() : py::object(py::str(b.reason));
        })
        .def("__repr__", &BreachRepr)
        .def("__eq__", [](const uyum::BreachInfo& a, const py::object& b) {
            return py::isinstance<uyum::BreachInfo>(b) && SameBreach(a, b.cast<const uyum::BreachInfo&>());
        })
        .def("__hash__", [](const uyum::BreachInfo& b) { return py::hash(py::str(BreachRepr(b))); });

    py::class_<uyum::TextResult>(m, "Result", R"(The check of one text.

verdict   'UYAR' (obeys), 'AYKIRI' (breaks), 'TEK' (one vowel), 'YOK' (no
          vowel), and with explain=True 'ISTISNA' (every breach explained);
          with rule='both', 'AYKIRI' when either rule breaks
minor, major
          the verdict of each rule checked, or None
breaches  the breaches of the minor rule, then of the major one
report    the report lines, as `uyum-check WORD` prints them)")
        .def_property_readonly("verdict", [](const uyum::TextResult& r) { return r.verdict; })
        .def_property_readonly("minor", [](const uyum::TextResult& r) { return r.minor; })
        .def_property_readonly("major", [](const uyum::TextResult& r) { return r.major; })
        .def_property_readonly("breaches", [](const uyum::TextResult& r) { return r.breaches; })
        .def_property_readonly("report", [](const uyum::TextResult& r) { return r.report; })
        .def("__repr__", &ResultRepr)
        .def("__eq__", [](const uyum::TextResult& a, const py::object& other) {
            if (!py::isinstance<uyum::TextResult>(other)) return false;
            const auto& b = other.cast<const uyum::TextResult&>();
            if (a.verdict != b.verdict || a.minor != b.minor || a.major != b.major || a.report != b.report ||
                a.breaches.size() != b.breaches.size())
                return false;
            for (std::size_t i = 0; i < a.breaches.size(); ++i)
                if (!SameBreach(a.breaches[i], b.breaches[i])) return false;
            return true;
        });

    py::class_<uyum::WordResult>(m, "Word", R"(A word of running text.

line, column  where it stands, from 1; the column counts code points
text          the word
result        its check (a Result), with places counted within the word)")
        .def_property_readonly("line", [](const uyum::WordResult& w) { return w.line; })
        .def_property_readonly("column", [](const uyum::WordResult& w) { return w.column; })
        .def_property_readonly("text", [](const uyum::WordResult& w) { return w.text; })
        .def_property_readonly("result", [](const uyum::WordResult& w) { return w.result; })
        .def("__repr__", [](const uyum::WordResult& w) {
            return "Word(line=" + std::to_string(w.line) + ", column=" + std::to_string(w.column) +
                   ", text=" + Quoted(w.text) + ", result=" + ResultRepr(w.result) + ")";
        });

    m.def(
        "check",
        [](const py::handle& text, const std::string& rule, bool explain) {
            const uyum::CheckOptions options{RuleOf(rule), explain};
            return ThreadChecker().Check(Utf8(text, "check"), options);
        },
        py::arg("text"), py::arg("rule") = "minor", py::arg("explain") = false,
        R"(Check one text, spaces and all, against the minor rule, the major rule or both.

Only its first 255 characters are checked. rule is 'minor', 'major' or
'both'; with explain=True, breaches that the rules do not look for (the -yor
suffix, invariable suffixes, listed words, signs of a loanword) are told
from real ones. Raises TypeError for a non-str and ValueError for an
unknown rule or a str that is not valid Unicode (lone surrogates).)");

    m.def(
        "check_text",
        [](const py::handle& text, const std::string& rule, bool explain) {
            const uyum::CheckOptions options{RuleOf(rule), explain};
            return ThreadChecker().CheckText(Utf8(text, "check_text"), options);
        },
        py::arg("text"), py::arg("rule") = "minor", py::arg("explain") = false,
        R"(Check every word of running text, as `uyum-check -w` finds them.

Gives a list of Word, each with its line, its column (in code points) and
its Result.)");

    m.def(
        "check_many",
        [](const py::iterable& words, const std::string& rule, bool explain) {
            const uyum::CheckOptions options{RuleOf(rule), explain};
            std::vector<std::string> texts;
            for (const py::handle& word : words) texts.emplace_back(Utf8(word, "check_many"));
            std::vector<uyum::TextResult> results(texts.size());
            {
                py::gil_scoped_release release;
                uyum::Checker& checker = ThreadChecker();
                for (std::size_t i = 0; i < texts.size(); ++i) results[i] = checker.Check(texts[i], options);
            }
            return results;
        },
        py::arg("words"), py::arg("rule") = "minor", py::arg("explain") = false,
        R"(Check each str of an iterable, as check() would; gives a list of Result.

The checks run without the GIL, so other threads go on meanwhile.)");

    m.def(
        "info",
        [](const std::string& rule) { return uyum::Information(RuleOf(rule)); },
        py::arg("rule") = "minor",
        R"(The explanation of a rule, as `uyum-check --info` prints it: a list of lines.)");

    m.attr("__version__") = uyum::Version();
}
