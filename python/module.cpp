// The Python module uyum: the library's checks, with results as Python
// objects. Each thread has its own checker; check_many lets go of the GIL
// while it checks, and checks many texts on every core.
//
// Result and Word are plain CPython types rather than pybind11 classes: a
// corpus makes one of each per word, and a pybind11 instance costs several
// times the check itself. Their breaches and report lines are made when
// first read.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <string>
#include <vector>

#include <uyum/uyum.h>

namespace py = pybind11;

namespace {

// The words add_words gave, for every thread's checker; only ever added to.
std::mutex listedMutex;
std::vector<std::string> listed;
// The length of `listed`, published apart from it so that ThreadChecker can see without the mutex
// that nothing was added. add_words stores it with release after its words are in; the acquire
// load pairs with that store.
std::atomic<std::size_t> listedCount{0};

// The calling thread's checker, made on its first call, with the listed words it lacks handed over
// first. `taken` counts the words this thread's checker has: with 3 taken and 2 more added, the
// counts differ, and indexes 3 and 4 go in under the lock. Words reach a checker only through this
// call, so a caller that keeps the reference misses later ones. The reference belongs to this
// thread and must not go to another.
uyum::Checker& ThreadChecker() {
    thread_local uyum::Checker checker;
    thread_local std::size_t taken = 0;
    if (taken != listedCount.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(listedMutex);
        // `taken` moves on word by word, so if AddException throws, the next call goes on from the
        // word that failed instead of adding the earlier ones twice.
        for (; taken < listed.size(); ++taken) checker.AddException(listed[taken]);
    }
    return checker;
}

// Maps the Python spelling of a rule to the library's set, for the checks and for info(). RuleName
// is its inverse and must change with it, or a pickled result would name a rule that this refuses
// or reads otherwise.
uyum::RuleSet RuleOf(const std::string& rule) {
    if (rule == "minor") return uyum::RuleSet::Minor;
    if (rule == "major") return uyum::RuleSet::Major;
    if (rule == "both") return uyum::RuleSet::Both;
    if (rule == "unsuz") return uyum::RuleSet::Consonants;
    if (rule == "all") return uyum::RuleSet::All;
    throw py::value_error("rule must be 'minor', 'major', 'both', 'unsuz' or 'all', not '" + rule + "'");
}

// Checks without report lines; a Result writes them when they are read.
// compounds: 'apart' or 'joined', for two words that TDK writes apart.
uyum::CheckOptions WithoutReport(const std::string& rule, bool explain, bool suggest,
                                 const std::string& compounds = "apart") {
    // suggest switches explain on as well, so options.explain can be true where the caller passed
    // False. Remade then pickles explain=True, which leads to the same options when the check is
    // made again.
    uyum::CheckOptions options{RuleOf(rule), explain || suggest, false};
    options.suggest = suggest;
    if (compounds == "joined") options.compounds = uyum::Compounds::Joined;
    else if (compounds != "apart") throw py::value_error("compounds must be 'apart' or 'joined', not '" + compounds + "'");
    // The rule was read before compounds, so when both are wrong the error names the rule.
    return options;
}

// The UTF-8 of a str, kept by the str itself; a TypeError for anything
// else, and the str's own UnicodeEncodeError (a ValueError) for lone surrogates.
std::string_view Utf8(PyObject* text, const char* function) {
    // `text` is borrowed and the view points into the str, so the caller must keep a reference for
    // as long as it uses the view. A ResultObject holds its text for this, and check_many puts
    // each str in a list.
    if (!PyUnicode_Check(text))
        throw py::type_error(std::string(function) + "() takes a str, not " + Py_TYPE(text)->tp_name);
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    // The Python error is already set at this point; throwing error_already_set carries it out
    // through C++ frames, to pybind11 for the bound functions and to Guarded for the type slots.
    if (!data) throw py::error_already_set();
    return {data, static_cast<std::size_t>(size)};
}

// An empty name prints as a bare None, the way a breach without a reason reads in Python.
std::string Quoted(std::string_view name) { return name.empty() ? "None" : "'" + std::string(name) + "'"; }

std::string Quoted(const std::optional<uyum::Verdict>& verdict) { return verdict ? Quoted(uyum::Name(*verdict)) : "None"; }

// The text of a Breach, also what its __hash__ is computed from. It prints just the fields that
// SameBreach compares, so equal breaches hash alike; a field added here alone would break that.
std::string BreachRepr(const uyum::BreachInfo& b) {
    return "Breach(rule=" + std::to_string(b.rule) + ", j=" + std::to_string(b.j) + ", k=" + std::to_string(b.k) +
           ", first=" + std::to_string(b.first.codePoint) + ", second=" + std::to_string(b.second.codePoint) +
           ", reason=" + Quoted(uyum::Name(b.reason)) + ")";
}

// Shared by Result and Word. minor and major are printed even when they are None, but consonants
// only when those rules were checked, so a result of the vowel rules alone does not mention them.
std::string ResultRepr(const uyum::TextResult& r) {
    std::string breaches;
    for (const uyum::BreachInfo& b : r.breaches) breaches += (breaches.empty() ? "" : ", ") + BreachRepr(b);
    return "Result(verdict=" + Quoted(uyum::Name(r.verdict)) + ", minor=" + Quoted(r.minor) + ", major=" + Quoted(r.major) +
           (r.consonants ? ", consonants=" + Quoted(r.consonants) : std::string()) + ", breaches=[" + breaches + "])";
}

// Equality for Breach and, pair by pair, for Result. Of each vowel's place only the code point
// index is compared, the one that Python sees as `first` and `second`.
bool SameBreach(const uyum::BreachInfo& a, const uyum::BreachInfo& b) {
    return a.rule == b.rule && a.j == b.j && a.k == b.k && a.first.codePoint == b.first.codePoint &&
           a.second.codePoint == b.second.codePoint && a.reason == b.reason;
}

// A verdict as one byte, so that a result takes little room: the
// library's own value, or NoVerdict for a rule not checked.
constexpr std::uint8_t NoVerdict = 0xFF;

std::uint8_t VerdictCode(const std::optional<uyum::Verdict>& verdict) {
    return verdict ? static_cast<std::uint8_t>(*verdict) : NoVerdict;
}

// The inverse of VerdictCode. Any code but NoVerdict is cast as it is, so only bytes that
// VerdictCode wrote may come here.
std::optional<uyum::Verdict> VerdictOfCode(std::uint8_t code) {
    if (code == NoVerdict) return std::nullopt;
    return static_cast<uyum::Verdict>(code);
}

// The names of verdicts and reasons as interned str, made once from the
// library's lists, by their values.
template <typename Kind, std::size_t N>
const std::array<PyObject*, 256>& Interned(const std::array<Kind, N>& every) {
    // One table for each kind of name, indexed by the enum's value and not by its place in the
    // list. Values that the list lacks stay null, which NameObject turns into None. The table's
    // references are never dropped, so the pointers stay good for later reads.
    static const std::array<PyObject*, 256> names = [&] {
        std::array<PyObject*, 256> n{};
        for (Kind k : every) {
            const std::string_view name = uyum::Name(k);
            // The copy into a std::string is for its closing NUL: a string_view does not promise
            // one, and PyUnicode_InternFromString reads up to it.
            n[static_cast<std::size_t>(k)] = PyUnicode_InternFromString(std::string(name).c_str());
        }
        return n;
    }();
    return names;
}

// Gives a new reference, to the name or to None, as a getter must. The table keeps its own
// reference, so without the increment each read would use up one of the table's.
PyObject* NameObject(PyObject* name) {
    if (!name) Py_RETURN_NONE;
    Py_INCREF(name);
    return name;
}

// The verdict as an interned str, or None.
PyObject* VerdictObject(std::uint8_t code) {
    return NameObject(code == NoVerdict ? nullptr : Interned(uyum::EveryVerdict)[code]);
}

PyObject* ReasonObject(uyum::Reason reason) {
    // Reason::None is tested first so that Python gets None and not the library's name for it.
    return NameObject(reason == uyum::Reason::None ? nullptr : Interned(uyum::EveryReason)[static_cast<std::size_t>(reason)]);
}

// The names, quoted and joined: 'a', 'b' or 'c'. For the docstrings, which
// so list every name the library has.
template <typename Kind, std::size_t N>
std::string Listed(const std::array<Kind, N>& every, const char* last = " or ") {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += i + 1 == N ? last : ", ";
        out += "'" + std::string(uyum::Name(every[i])) + "'";
    }
    return out;
}

// Runs body, turning a C++ exception into the Python one, for the slots of the types below.
template <typename Body>
PyObject* Guarded(Body&& body) {
    // CPython calls the slots directly, with no pybind11 layer to translate exceptions, and none
    // may cross its C frames. error_already_set is itself a std::exception, so its handler must
    // come first, or the original Python error would be lost in a RuntimeError. The nullptr at the
    // end tells CPython that an error is set.
    try {
        return body();
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
    }
    return nullptr;
}

// ---- Result -----------------------------------------------------------------

// What a check found, in little room: a corpus holds one per word.
struct Found {
    // A byte per verdict instead of an optional. `verdict` is set by both constructors that take a
    // TextResult; the other three stay NoVerdict where a rule was not checked.
    std::uint8_t verdict = NoVerdict, minor = NoVerdict, major = NoVerdict, consonants = NoVerdict;
    std::vector<uyum::BreachInfo> breaches;

    // Takes over the breaches of a result that nobody needs any more. Report lines and suggestions
    // are dropped here, so whoever wants them must move them out before this, as check_text does.
    explicit Found(uyum::TextResult&& r)
        : verdict(VerdictCode(r.verdict)), minor(VerdictCode(r.minor)), major(VerdictCode(r.major)),
          consonants(VerdictCode(r.consonants)), breaches(std::move(r.breaches)) {}
    // Copies the breaches, for CheckAll, which goes on using the same TextResult for its next
    // text.
    explicit Found(const uyum::TextResult& r)
        : verdict(VerdictCode(r.verdict)), minor(VerdictCode(r.minor)), major(VerdictCode(r.major)),
          consonants(VerdictCode(r.consonants)), breaches(r.breaches) {}
    // For the vector that check_many sizes before the check. Such an entry has no verdict until
    // CheckAll writes it.
    Found() = default;

    // Builds the library's form again for ResultRepr and ShortMessage, without report or
    // suggestions, which Found does not hold. The main verdict is dereferenced without a test, so
    // this must not be called on a default-made Found.
    uyum::TextResult Whole() const {
        uyum::TextResult r;
        r.verdict = *VerdictOfCode(verdict);
        r.minor = VerdictOfCode(minor);
        r.major = VerdictOfCode(major);
        r.consonants = VerdictOfCode(consonants);
        r.breaches = breaches;
        return r;
    }
};

// A C object with C++ members inside. PyObject_New gives raw memory and runs no constructors, so
// NewResult constructs the members in place and ResultDealloc ends `result` by hand. PyObject_HEAD
// must stay first, since the casts to and from PyObject rest on it.
struct ResultObject {
    PyObject_HEAD
    Found result;
    // The options of the first check, kept so that report and suggestions can run the same check
    // again when they are read.
    uyum::CheckOptions options;
    PyObject* text;      // the str checked
    PyObject* breaches;  // made when first read
    PyObject* report;    // made when first read
    PyObject* suggestions;  // made when first read
};

PyTypeObject ResultType{};  // filled in by ReadyTypes

// Gives a new reference and moves the found result in. `text` is borrowed from the caller and gets
// a reference of its own, so the Result can outlive the list or call it came from. The three lazy
// fields must be null from the start: their getters take any other value for a list already made.
PyObject* NewResult(Found&& result, PyObject* text, const uyum::CheckOptions& options) {
    ResultObject* self = PyObject_New(ResultObject, &ResultType);
    if (!self) throw py::error_already_set();
    new (&self->result) Found(std::move(result));
    new (&self->options) uyum::CheckOptions(options);
    Py_INCREF(text);
    self->text = text;
    self->breaches = nullptr;
    self->report = nullptr;
    self->suggestions = nullptr;
    return reinterpret_cast<PyObject*>(self);
}

ResultObject* AsResult(PyObject* object) { return reinterpret_cast<ResultObject*>(object); }

void ResultDealloc(PyObject* object) {
    ResultObject* self = AsResult(object);
    // PyObject_Free releases the memory without running destructors, so without this call the
    // breaches vector would leak. The lazy fields may still be null, hence XDECREF.
    self->result.~Found();
    Py_XDECREF(self->text);
    Py_XDECREF(self->breaches);
    Py_XDECREF(self->report);
    Py_XDECREF(self->suggestions);
    PyObject_Free(object);
}

PyObject* ResultVerdict(PyObject* self, void*) { return VerdictObject(AsResult(self)->result.verdict); }
PyObject* ResultMinor(PyObject* self, void*) { return VerdictObject(AsResult(self)->result.minor); }
PyObject* ResultMajor(PyObject* self, void*) { return VerdictObject(AsResult(self)->result.major); }
PyObject* ResultConsonants(PyObject* self, void*) { return VerdictObject(AsResult(self)->result.consonants); }

PyObject* ResultBreaches(PyObject* object, void*) {
    return Guarded([&] {
        ResultObject* self = AsResult(object);
        // The Breach objects are copies of the vector's elements, made once and kept. Each read
        // then gives a new list that holds these same objects.
        if (!self->breaches) self->breaches = py::cast(self->result.breaches).release().ptr();
        // A copy, so that the caller's changes to the list stay the caller's.
        return PyList_GetSlice(self->breaches, 0, PY_SSIZE_T_MAX);
    });
}

PyObject* ResultReport(PyObject* object, void*) {
    return Guarded([&] {
        ResultObject* self = AsResult(object);
        if (!self->report) {
            // Changed on a copy: the stored options keep report off, since ResultSuggestions and
            // pickling use them too.
            uyum::CheckOptions options = self->options;
            options.report = true;
            // Repeats the check on the reading thread's checker, which need not be the one that
            // made the result. The stored verdict and breaches are left as they are; only the
            // lines are taken from this second check.
            const uyum::TextResult full = ThreadChecker().Check(Utf8(self->text, "report"), options);
            self->report = py::cast(full.report).release().ptr();
        }
        return PyList_GetSlice(self->report, 0, PY_SSIZE_T_MAX);
    });
}

PyObject* ResultSuggestions(PyObject* object, void*) {
    return Guarded([&] {
        ResultObject* self = AsResult(object);
        if (!self->suggestions) {
            std::vector<std::string> suggestions;
            // Only a fault has corrections: the check again, for those alone.
            if (self->options.suggest && self->result.verdict == VerdictCode(uyum::Verdict::Breaks))
                suggestions = ThreadChecker().Check(Utf8(self->text, "suggestions"), self->options).suggestions;
            // An empty list is kept too, so a text that obeys, or one checked without suggest,
            // comes to this branch once and later reads cost only the copy.
            self->suggestions = py::cast(suggestions).release().ptr();
        }
        return PyList_GetSlice(self->suggestions, 0, PY_SSIZE_T_MAX);
    });
}

PyObject* ResultShortMessage(PyObject* object, void*) {
    return Guarded([&] {
        ResultObject* self = AsResult(object);
        // ShortMessage wants a TextResult, so one is put together from the stored verdicts and
        // breaches plus, at most, the first suggestion. With suggest on and a broken text, reading
        // the message can therefore set off the second check in ResultSuggestions.
        uyum::TextResult whole = self->result.Whole();
        if (PyObject* suggestions = ResultSuggestions(object, nullptr)) {
            // ResultSuggestions gives a new reference; stealing it lets the py::list drop it on
            // each way out, even when the cast below throws.
            const py::list list = py::reinterpret_steal<py::list>(suggestions);
            if (!list.empty()) whole.suggestions.push_back(list[0].cast<std::string>());
        } else {
            // ResultSuggestions has a Guarded of its own and reports failure as nullptr with the
            // Python error set. Throwing here hands that same error to the outer Guarded, which
            // restores it.
            throw py::error_already_set();
        }
        return py::str(uyum::ShortMessage(Utf8(self->text, "short_message"), whole)).release().ptr();
    });
}

PyObject* ResultParts(PyObject* object, void*) {
    return Guarded([&] {
        ResultObject* self = AsResult(object);
        // Not kept, unlike breaches and report: each read analyses the text again.
        return py::cast(ThreadChecker().Parts(Utf8(self->text, "parts"))).release().ptr();
    });
}

PyObject* ResultRepr(PyObject* self) {
    return Guarded([&] { return py::str(ResultRepr(AsResult(self)->result.Whole())).release().ptr(); });
}

// Compares what was found, not what was checked: text and options are left out, so the results of
// two different words are equal when their verdicts and breaches are. Order comparisons and other
// types give NotImplemented, which leaves the answer to the other operand or to Python's default.
PyObject* ResultCompare(PyObject* a, PyObject* b, int op) {
    if ((op != Py_EQ && op != Py_NE) || !PyObject_TypeCheck(b, &ResultType)) Py_RETURN_NOTIMPLEMENTED;
    const Found& x = AsResult(a)->result;
    const Found& y = AsResult(b)->result;
    bool same = x.verdict == y.verdict && x.minor == y.minor && x.major == y.major && x.consonants == y.consonants && x.breaches.size() == y.breaches.size();
    // The sizes were compared above, so y.breaches[i] is in range whenever `same` is still true.
    // Breaches must agree in order too.
    for (std::size_t i = 0; same && i < x.breaches.size(); ++i) same = SameBreach(x.breaches[i], y.breaches[i]);
    // For != the truth turns round: when the results differ, `op == Py_EQ` and `same` are both
    // false, the two are equal, and the answer is True.
    return PyBool_FromLong((op == Py_EQ) == same);
}

// Gives the spelling that RuleOf reads. `both` comes from the default, so a rule set added to the
// library needs a case here, or it would be pickled as 'both'.
const char* RuleName(uyum::RuleSet rules) {
    switch (rules) {
        case uyum::RuleSet::Minor: return "minor";
        case uyum::RuleSet::Major: return "major";
        case uyum::RuleSet::Consonants: return "unsuz";
        case uyum::RuleSet::All: return "all";
        default: return "both";
    }
}

// What unpickles as the check that made a result: the function of the
// package that checks again, with the texts, rule, explain, suggest and compounds.
PyObject* Remade(const char* function, PyObject* texts, const uyum::CheckOptions& options) {
    // Builds the pair that __reduce__ must give, a callable and its arguments. The callable is
    // looked up in the package `uyum`, since pickle stores a function by module and name. The five
    // arguments go by position, so their order is a contract with that function, and with pickles
    // already written. No verdicts are stored: unpickling checks again.
    return Guarded([&] {
        py::object again = py::module_::import("uyum").attr(function);
        return py::make_tuple(again, py::make_tuple(py::reinterpret_borrow<py::object>(texts), RuleName(options.rules),
                                                    options.explain, options.suggest,
                                                    options.compounds == uyum::Compounds::Joined ? "joined" : "apart"))
            .release()
            .ptr();
    });
}

PyObject* ResultReduce(PyObject* object, PyObject*) {
    return Remade("_checked", AsResult(object)->text, AsResult(object)->options);
}

PyMethodDef ResultMethods[] = {
    {"__reduce__", ResultReduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef ResultFields[] = {
    {"verdict", ResultVerdict, nullptr, nullptr, nullptr},  // its doc names the verdicts: ReadyTypes
    {"minor", ResultMinor, nullptr, "the minor rule's verdict, or None when it was not checked", nullptr},
    {"major", ResultMajor, nullptr, "the major rule's verdict, or None when it was not checked", nullptr},
    {"consonants", ResultConsonants, nullptr,
     "the consonant rules' verdict (rule='unsuz' or 'all'), or None when they were not checked", nullptr},
    {"breaches", ResultBreaches, nullptr,
     "the breaches (Breach) of the minor rule, then of the major one, then of the consonant rules", nullptr},
    {"report", ResultReport, nullptr, "the report lines, as `uyum-check WORD` prints them", nullptr},
    {"suggestions", ResultSuggestions, nullptr,
     "with suggest=True, the corrections of a text that breaks a rule, best first (a list of str)", nullptr},
    {"short_message", ResultShortMessage, nullptr,
     "one line that names the fault: the text, its first correction with suggest=True, and the rule of its "
     "first breach that counts with its two vowels ('evlar → evler (büyük ünlü uyumu: e\'den sonra a gelmez)'); "
     "the text alone when nothing breaks", nullptr},
    {"parts", ResultParts, nullptr,
     "the root and each suffix of the text read as one word, as `uyum-check --parts` reads it "
     "(['defter', '-ler', '-im', '-de']); empty when it has no reading", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- Word -------------------------------------------------------------------

struct WordObject {
    // Both references are owned. `result` is always a ResultObject once the Word has left
    // check_text, and WordRepr casts it on that ground without a test.
    PyObject_HEAD
    unsigned long long line, column;
    PyObject* text;
    PyObject* result;
};

PyTypeObject WordType{};

WordObject* AsWord(PyObject* object) { return reinterpret_cast<WordObject*>(object); }

void WordDealloc(PyObject* object) {
    // XDECREF because a Word can be dropped half made: check_text sets `result` to null first and
    // fills it only after NewResult has succeeded.
    Py_XDECREF(AsWord(object)->text);
    Py_XDECREF(AsWord(object)->result);
    PyObject_Free(object);
}

PyObject* WordLine(PyObject* self, void*) { return PyLong_FromUnsignedLongLong(AsWord(self)->line); }
PyObject* WordColumn(PyObject* self, void*) { return PyLong_FromUnsignedLongLong(AsWord(self)->column); }
PyObject* WordText(PyObject* self, void*) {
    Py_INCREF(AsWord(self)->text);
    return AsWord(self)->text;
}
PyObject* WordResult(PyObject* self, void*) {
    Py_INCREF(AsWord(self)->result);
    return AsWord(self)->result;
}

PyObject* WordRepr(PyObject* object) {
    return Guarded([&] {
        const WordObject* self = AsWord(object);
        // Python's own repr of the str, so quotes and control characters in the word come out
        // escaped.
        const std::string text = py::repr(self->text).cast<std::string>();
        return py::str("Word(line=" + std::to_string(self->line) + ", column=" + std::to_string(self->column) +
                       ", text=" + text + ", result=" + ResultRepr(AsResult(self->result)->result.Whole()) + ")")
            .release()
            .ptr();
    });
}

PyGetSetDef WordFields[] = {
    {"line", WordLine, nullptr, "the line, from 1", nullptr},
    {"column", WordColumn, nullptr, "the column, from 1, in code points of the line", nullptr},
    {"text", WordText, nullptr, "the word", nullptr},
    {"result", WordResult, nullptr, "its check, a Result, with places counted within the word", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// ---- Results ----------------------------------------------------------------

// The cores this process may run on (taskset, a container's cpuset).
std::size_t Cores() {
    // The standard lets this be 0 when the number is not known, and the affinity call below may
    // fail and leave it so; the clamp then makes it 1. The upper bound of 64 limits the threads of
    // one call on a very large machine.
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
    return std::clamp(cores, 1u, 64u);
}

// Many texts are checked on every core, each thread with its own checker,
// taking blocks in turn; each result goes to its text's place, so the order
// is the texts'. A few texts stay on the calling thread: a new thread's
// checker costs more than they do.
void CheckAll(const std::vector<std::string_view>& texts, const uyum::CheckOptions& options, std::vector<Found>& found) {
    constexpr std::size_t Block = 1024;
    // Rounded up so that a last, partly filled block counts: 1024 texts make 1 block, 1025 make 2,
    // and none make 0, in which case `run` ends at once.
    const std::size_t blocks = (texts.size() + Block - 1) / Block;
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        // Taken once per thread and call. A helper's first call builds a new checker and gives it
        // the whole list of added words. Words added while the texts are being checked do not
        // reach threads that are already past this line.
        uyum::Checker& checker = ThreadChecker();
        uyum::TextResult r;
        // fetch_add gives each block number to one thread, so no two threads write the same
        // found[i] and the vector needs no lock, as long as it has its full size beforehand. The
        // inner bound cuts the last block: of 1500 texts, block 1 covers 1024 to 1499.
        for (std::size_t b; (b = next.fetch_add(1)) < blocks;)
            for (std::size_t i = b * Block; i < std::min(texts.size(), (b + 1) * Block); ++i) {
                checker.Check(texts[i], options, r);
                // `r` is an lvalue, so this copies the breaches and leaves `r` to be filled again
                // by the next Check.
                found[i] = Found(r);
            }
    };
    // One thread for every four blocks, at most one per core, less the calling thread, which works
    // too. Under 4 blocks it is 0 - 0; 4 to 7 blocks give 1 - 1, still no helper; with 8 blocks
    // and two cores or more it is 2 - 1, one helper. The subtraction must stay conditional: the
    // type is unsigned, and 0 - 1 would wrap to a huge number.
    const std::size_t helpers = std::min(Cores(), blocks / 4) - (blocks >= 4 ? 1 : 0);
    // Slot 0 is the calling thread's and slot t + 1 helper t's. Each thread writes only its own,
    // so no lock is needed, and they are read after the joins.
    std::vector<std::exception_ptr> errors(helpers + 1);
    std::vector<std::thread> threads;
    try {
        for (std::size_t t = 0; t < helpers; ++t)
            threads.emplace_back([&, t] {
                // An exception that leaves a thread's function ends the whole process, so it is
                // kept here and thrown again on the calling thread.
                try {
                    run();
                } catch (...) {
                    errors[t + 1] = std::current_exception();
                    // Pushes the counter to the end, so that the other threads finish the block
                    // they hold and find no more.
                    next = blocks;
                }
            });
    } catch (const std::system_error&) {
        // No more threads to be had: those there are do the work.
    }
    try {
        // The calling thread works as well, which also gets the texts checked when no helper could
        // be started. Its exception must be held until the joins: destroying a std::thread that is
        // still joinable ends the process.
        run();
    } catch (...) {
        errors[0] = std::current_exception();
        next = blocks;
    }
    // The helpers use `next`, `errors` and the caller's arguments by reference, so they must be
    // done before this function returns or throws. The joins also make their writes to `found`
    // visible here.
    for (std::thread& t : threads) t.join();
    // When several threads failed, the calling thread's error wins, then the lowest helper's; the
    // others are dropped.
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// What check_many gives: the results of many texts, kept compact, each made
// a Result when it is read. A sequence: len, indexing, slicing (a list),
// iteration, and pickling as the check_many call that makes it.
struct ResultsObject {
    // `found` is owned and deleted in ResultsDealloc. It is as long as `texts`, and the two run in
    // parallel: entry i is the check of text i. Nothing may change the length of either, because
    // ResultsItem tests an index against `found` alone and then reads `texts` with it unchecked.
    PyObject_HEAD
    std::vector<Found>* found;
    PyObject* texts;  // a list of the str checked
    uyum::CheckOptions options;
};

PyTypeObject ResultsType{};

ResultsObject* AsResults(PyObject* object) { return reinterpret_cast<ResultsObject*>(object); }

void ResultsDealloc(PyObject* object) {
    ResultsObject* self = AsResults(object);
    delete self->found;
    Py_XDECREF(self->texts);
    PyObject_Free(object);
}

Py_ssize_t ResultsLength(PyObject* self) { return static_cast<Py_ssize_t>(AsResults(self)->found->size()); }

PyObject* ResultsItem(PyObject* object, Py_ssize_t i) {
    ResultsObject* self = AsResults(object);
    if (i < 0 || i >= ResultsLength(object)) {
        // This error is also what ends iteration. The type has no tp_iter, so Python's sequence
        // iterator calls sq_item with 0, 1, 2 and so on until it gets an IndexError; another
        // exception here would break for loops and list().
        PyErr_SetString(PyExc_IndexError, "Results index out of range");
        return nullptr;
    }
    return Guarded([&] {
        // Copied, not moved out, because the same index may be read again. Each read makes a new
        // Result, so whatever one of them made lazily, such as its report, is not shared with the
        // next.
        Found copy = (*self->found)[static_cast<std::size_t>(i)];
        return NewResult(std::move(copy), PyList_GET_ITEM(self->texts, i), self->options);
    });
}

PyObject* ResultsSubscript(PyObject* object, PyObject* key) {
    if (PySlice_Check(key)) {
        Py_ssize_t start, stop, step;
        if (PySlice_Unpack(key, &start, &stop, &step) < 0) return nullptr;
        // Clips the bounds to the length and gives the number of items. For 5 results and [::-2],
        // start becomes 4 and n is 3, so the loop reads 4, 2 and 0.
        const Py_ssize_t n = PySlice_AdjustIndices(ResultsLength(object), &start, &stop, step);
        PyObject* list = PyList_New(n);
        if (!list) return nullptr;
        for (Py_ssize_t k = 0, i = start; k < n; ++k, i += step) {
            PyObject* item = ResultsItem(object, i);
            if (!item) {
                // Slots not yet filled are null, which a list's dealloc accepts, so dropping the
                // list also drops just the items made so far.
                Py_DECREF(list);
                return nullptr;
            }
            // Takes over the reference to `item`, so there is no decrement on this path.
            PyList_SET_ITEM(list, k, item);
        }
        return list;
    }
    Py_ssize_t i = PyNumber_AsSsize_t(key, PyExc_IndexError);
    // -1 is both a valid index and the sign of failure; only PyErr_Occurred tells them apart.
    if (i == -1 && PyErr_Occurred()) return nullptr;
    // Through mp_subscript a negative index arrives as written. With 3 results, -1 becomes 2,
    // while -4 becomes -1 and ends in the IndexError of ResultsItem.
    if (i < 0) i += ResultsLength(object);
    return ResultsItem(object, i);
}

PyObject* ResultsReduce(PyObject* object, PyObject*) {
    return Remade("_checked_many", AsResults(object)->texts, AsResults(object)->options);
}

PyObject* ResultsRepr(PyObject* object) {
    return PyUnicode_FromFormat("<uyum.Results of %zd texts>", ResultsLength(object));
}

// Equal to a list, or another Results, of equal results, as a list would be.
PyObject* ResultsCompare(PyObject* a, PyObject* b, int op) {
    if ((op != Py_EQ && op != Py_NE) || !(PyList_Check(b) || PyObject_TypeCheck(b, &ResultsType)))
        Py_RETURN_NOTIMPLEMENTED;
    // Both sides are turned into real lists, so a Result is made for each text of a Results, and
    // the list comparison then does the work through ResultCompare. A list on the left works too:
    // it does not know the type, and Python then asks this slot with the operands swapped.
    PyObject* left = PySequence_List(a);
    if (!left) return nullptr;
    PyObject* right = PySequence_List(b);
    if (!right) {
        Py_DECREF(left);
        return nullptr;
    }
    PyObject* same = PyObject_RichCompare(left, right, op);
    Py_DECREF(left);
    Py_DECREF(right);
    return same;
}

PyMethodDef ResultsMethods[] = {
    {"__reduce__", ResultsReduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PySequenceMethods ResultsSequence{};
PyMappingMethods ResultsMapping{};

// Fills the static type objects, makes them ready and puts them in the module. It must run before
// anything makes a Result, Word or Results. The slots and docs have to be set before PyType_Ready,
// which builds each type's dictionary from them.
void ReadyTypes(py::module_& m) {
    // Static types live as long as the interpreter: one reference each, never dropped.
    Py_SET_REFCNT(reinterpret_cast<PyObject*>(&ResultType), 1);
    Py_SET_REFCNT(reinterpret_cast<PyObject*>(&WordType), 1);
    Py_SET_REFCNT(reinterpret_cast<PyObject*>(&ResultsType), 1);
    ResultsSequence.sq_length = ResultsLength;
    // sq_item serves iteration and the C sequence calls, while `r[key]` in Python goes to
    // mp_subscript, the one that takes slices. Both are needed.
    ResultsSequence.sq_item = ResultsItem;
    ResultsMapping.mp_length = ResultsLength;
    ResultsMapping.mp_subscript = ResultsSubscript;
    ResultsType.tp_name = "uyum.Results";
    ResultsType.tp_basicsize = sizeof(ResultsObject);
    ResultsType.tp_dealloc = ResultsDealloc;
    ResultsType.tp_repr = ResultsRepr;
    ResultsType.tp_as_sequence = &ResultsSequence;
    ResultsType.tp_as_mapping = &ResultsMapping;
    // Equality goes by content, so the type is made unhashable, as a list is.
    ResultsType.tp_hash = PyObject_HashNotImplemented;
    ResultsType.tp_richcompare = ResultsCompare;
    // The sequence flag lets a Results match a sequence pattern in a match statement.
    ResultsType.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_SEQUENCE;
    ResultsType.tp_methods = ResultsMethods;
    ResultsType.tp_doc = R"(The results of check_many, a Result for each text given, in order.

A sequence: len(), indexing, slicing (which gives a list), iteration, and
pickling. Each Result is made when it is read.)";
    // What stands before the dot becomes the type's __module__, so the type shows as part of the
    // public package though `_uyum` defines it. tp_new is left unset here and for the other two
    // types, so Python code cannot make an instance whose fields were never filled.
    ResultType.tp_name = "uyum.Result";
    ResultType.tp_basicsize = sizeof(ResultObject);
    ResultType.tp_dealloc = ResultDealloc;
    ResultType.tp_repr = ResultRepr;
    ResultType.tp_richcompare = ResultCompare;
    ResultType.tp_hash = PyObject_HashNotImplemented;
    ResultType.tp_flags = Py_TPFLAGS_DEFAULT;
    ResultType.tp_getset = ResultFields;
    ResultType.tp_methods = ResultMethods;
    static const std::string verdictDoc = "one of " + Listed(uyum::EveryVerdict);
    // Index 0 must stay the `verdict` entry of ResultFields. CPython keeps the pointer and not a
    // copy, so the string behind it is static, as are the other docs built at run time.
    ResultFields[0].doc = verdictDoc.c_str();
    static const std::string resultDoc = R"(The check of one text.

verdict   one of )" + Listed(uyum::EveryVerdict) + R"(:
          no vowel, one vowel, obeys, breaks, and with explain=True every
          breach explained, or every breach not explained in a word with no
          Turkish reading; with rule='both', 'AYKIRI' when either rule breaks
minor, major, consonants
          the verdict of each rule checked, or None; consonants those of the
          consonant rules at suffix joints (rule='unsuz' or 'all')
breaches  the breaches of the minor rule, then of the major one, then of
          the consonant rules (6 ünsüz benzeşmesi, 7 yumuşaması, 8 türemesi;
          j and k the places of the two letters among the characters)
report    the report lines, as `uyum-check WORD` prints them
suggestions
          with suggest=True, up to three corrections of a text that breaks
          a rule, best first: known forms by the fewest vowel changes or one
          space (evlar: evler))";
    ResultType.tp_doc = resultDoc.c_str();
    WordType.tp_name = "uyum.Word";
    WordType.tp_basicsize = sizeof(WordObject);
    WordType.tp_dealloc = WordDealloc;
    WordType.tp_repr = WordRepr;
    // No comparison is set for Word, so two words are equal only when they are the same object;
    // compare their text and result instead.
    WordType.tp_flags = Py_TPFLAGS_DEFAULT;
    WordType.tp_getset = WordFields;
    WordType.tp_doc = R"(A word of running text.

line, column  where it stands, from 1; the column counts code points
text          the word
result        its check (a Result), with places counted within the word)";
    if (PyType_Ready(&ResultType) < 0 || PyType_Ready(&WordType) < 0 || PyType_Ready(&ResultsType) < 0)
        throw py::error_already_set();
    // The module takes a reference of its own to each type, on top of the one set above.
    m.attr("Results") = py::handle(reinterpret_cast<PyObject*>(&ResultsType));
    m.attr("Result") = py::handle(reinterpret_cast<PyObject*>(&ResultType));
    m.attr("Word") = py::handle(reinterpret_cast<PyObject*>(&WordType));
}

}  // namespace

PYBIND11_MODULE(_uyum, m) {
    m.doc() = "The Turkish vowel harmony checks of uyum.";

    static const std::string breachDoc = R"(A pair of neighbouring vowels that breaks a rule.

rule    1 to 3 the minor rule's (flat then rounded, rounded then wide
        rounded, rounded then narrow flat), 4 and 5 the major rule's (back
        then front, front then back)
j, k    the places of the two vowels among the word's vowels, from 1
first, second
        where the two vowels stand in the str checked: text[first] is the
        first vowel
reason  with explain=True, why the rule does not look for this breach
        (one of )" + Listed(uyum::EveryReason) + R"(), or None; 'ayri' tells
        why a breach counts: two words that TDK writes apart, run together)";
    // py::class_ registers BreachInfo with pybind11, and the cast in ResultBreaches depends on
    // that: without it, reading `breaches` would raise a TypeError.
    py::class_<uyum::BreachInfo>(m, "Breach", breachDoc.c_str())
        .def_property_readonly("rule", [](const uyum::BreachInfo& b) { return b.rule; })
        .def_property_readonly("j", [](const uyum::BreachInfo& b) { return b.j; })
        .def_property_readonly("k", [](const uyum::BreachInfo& b) { return b.k; })
        .def_property_readonly("first", [](const uyum::BreachInfo& b) { return b.first.codePoint; })
        .def_property_readonly("second", [](const uyum::BreachInfo& b) { return b.second.codePoint; })
        .def_property_readonly("reason", [](const uyum::BreachInfo& b) {
            // ReasonObject already gives a new reference, so it is stolen; borrowing it would leak
            // one per read.
            return py::reinterpret_steal<py::object>(ReasonObject(b.reason));
        })
        .def("__repr__", &BreachRepr)
        .def("__eq__", [](const uyum::BreachInfo& a, const py::object& b) {
            // Anything that is not a Breach is simply unequal, and the isinstance test keeps the
            // cast from throwing.
            return py::isinstance<uyum::BreachInfo>(b) && SameBreach(a, b.cast<const uyum::BreachInfo&>());
        })
        .def("__hash__", [](const uyum::BreachInfo& b) { return py::hash(py::str(BreachRepr(b))); });

    ReadyTypes(m);

    m.def(
        "check",
        [](const py::str& text, const std::string& rule, bool explain, bool suggest, const std::string& compounds) {
            // Read before the text is looked at, so an unknown rule or compounds raises its
            // ValueError without a check being made.
            const uyum::CheckOptions options = WithoutReport(rule, explain, suggest, compounds);
            return py::reinterpret_steal<py::object>(
                NewResult(Found(ThreadChecker().Check(Utf8(text.ptr(), "check"), options)), text.ptr(), options));
        },
        py::arg("text"), py::arg("rule") = "minor", py::arg("explain") = false, py::arg("suggest") = false,
        py::kw_only(), py::arg("compounds") = "apart",
        R"(Check one text, spaces and all, against the minor rule, the major rule or both.

Only its first 255 characters are checked. rule is 'minor', 'major',
'both', 'unsuz' (the consonant rules at suffix joints: kitapda, kitapı,
hakı) or 'all' (both and unsuz); with explain=True, breaches that the rules do not look for are told
from real ones, each with its reason (see Breach); suggest=True explains
too, and gives the corrections of a fault (Result.suggestions). Two words
that TDK writes apart, run together (veriyolu), are a fault at their joint
(the reason ayri) with compounds='apart', and a compound (bilesik) with
compounds='joined', for a glossary that joins them. Raises TypeError for a
non-str and ValueError for an unknown rule or a str that is not valid
Unicode (lone surrogates).)");

    m.def(
        "check_text",
        [](const py::str& text, const std::string& rule, bool explain, bool suggest, const std::string& format,
           const std::optional<std::string>& accelerators, const std::vector<std::string>& flags,
           const std::optional<py::str>& original, const std::string& compounds) {
            const uyum::CheckOptions options = WithoutReport(rule, explain, suggest, compounds);
            const std::string_view utf8 = Utf8(text.ptr(), "check_text");
            std::vector<uyum::WordResult> found;
            // Plain text with no document settings goes straight to CheckText. Format 'text' with
            // accelerators, flags or an original goes through CheckDocument as Plain, and an
            // unknown format always lands in the else branch, where it is refused.
            if (format == "text" && !accelerators && flags.empty() && !original) {
                found = ThreadChecker().CheckText(utf8, options);
            } else {
                uyum::DocumentOptions document;
                if (format == "text") document.format = uyum::DocumentFormat::Plain;
                else if (format == "markdown") document.format = uyum::DocumentFormat::Markdown;
                else if (format == "po") document.format = uyum::DocumentFormat::Po;
                else if (format == "message") document.format = uyum::DocumentFormat::Message;
                else throw py::value_error("format must be 'text', 'markdown', 'po' or 'message', not '" + format + "'");
                document.accelerators = accelerators;
                document.flags = flags;
                if (original) document.original = Utf8(original->ptr(), "check_text");
                // Moves each document word into the WordResult shape that CheckText gives, so the
                // loop below has one kind to deal with.
                for (uyum::DocumentWord& w : ThreadChecker().CheckDocument(utf8, document, options).words)
                    found.push_back({w.line, w.column, std::move(w.text), std::move(w.result), w.beginsSentence});
            }
            // Made at full length with empty slots, which the loop fills in order; PyList_SET_ITEM
            // takes over each Word.
            py::list words(found.size());
            for (std::size_t i = 0; i < found.size(); ++i) {
                uyum::WordResult& w = found[i];
                py::str word(w.text);
                WordObject* self = PyObject_New(WordObject, &WordType);
                if (!self) throw py::error_already_set();
                self->line = w.line;
                self->column = w.column;
                // The Word takes a reference of its own to the str, and NewResult takes another
                // for the Result, so both share one str.
                self->text = word.inc_ref().ptr();
                self->result = nullptr;
                // From here `held` owns the Word, so if NewResult or a cast throws, it is released
                // through WordDealloc. `text` and `result` must be set before this, because the
                // dealloc reads both.
                py::object held = py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(self));
                // Checked again when its report is read, the word keeps its place;
                // the corrections the whole text gave it are kept as they are.
                uyum::CheckOptions placed = options;
                // A Result holds the word alone and not the text around it, so its place in the
                // sentence goes into the options, for the second check that report makes.
                placed.inSentence = !w.beginsSentence;
                placed.beginsSentence = w.beginsSentence;
                std::vector<std::string> corrections;
                // Must come before the next line: Found takes over the result and does not keep
                // its suggestions.
                if (options.suggest && w.result.Broken()) corrections = std::move(w.result.suggestions);
                self->result = NewResult(Found(std::move(w.result)), word.ptr(), placed);
                // Fills the lazy field in advance, so ResultSuggestions finds a list and does not
                // check the lone word again.
                if (!corrections.empty()) AsResult(self->result)->suggestions = py::cast(corrections).release().ptr();
                PyList_SET_ITEM(words.ptr(), static_cast<Py_ssize_t>(i), held.release().ptr());
            }
            return words;
        },
        py::arg("text"), py::arg("rule") = "both", py::arg("explain") = false, py::arg("suggest") = false,
        py::kw_only(), py::arg("format") = "text", py::arg("accelerators") = py::none(),
        py::arg("flags") = std::vector<std::string>{}, py::arg("original") = py::none(), py::arg("compounds") = "apart",
        R"(Check every word of running text, as `uyum-check -w` finds them, by
default against both rules, as uyum-check -w checks them.

Gives a list of Word, each with its line, its column (in code points) and
its Result. format reads the text as uyum-check -w --format does: 'text'
(all of it but web addresses), 'po' (a gettext PO file: its msgstr texts),
'markdown' (not its code), or 'message' (one translated message, escapes
already read).
For 'po' and 'message', accelerators are the accelerator marks, taken out
before a letter (None: a PO header's X-Accelerator-Marker, else &, _ and ~
between two letters, but a _ with two capitals on each side, ATTR_LIST, or,
in a PO file, in a name its msgid holds, in_name), and a message's flags
(such as 'c-format') give the
shapes of its placeholders, which are no words. For 'message', original is
the text it translates (its msgid): a word that it holds too is a source
word, explained as left untranslated (yabanci), whatever it reads as. A
word's column is that of its first letter in the text as given. compounds
is as for check().)");

    m.def(
        "check_many",
        [](const py::iterable& words, const std::string& rule, bool explain, bool suggest, const std::string& compounds) {
            // Comes before the iteration, so a wrong rule leaves a generator unconsumed.
            const uyum::CheckOptions options = WithoutReport(rule, explain, suggest, compounds);
            py::list texts;
            std::vector<std::string_view> utf8;
            // Fresh pages are the dearest part of a long list: taken once, not at each doubling.
            const Py_ssize_t hint = PyObject_LengthHint(words.ptr(), 0);
            // An iterable that cannot tell its length gives the default 0, which only means no
            // reservation; a negative value means that asking for the length raised.
            if (hint < 0) throw py::error_already_set();
            utf8.reserve(static_cast<std::size_t>(hint));
            for (const py::handle& word : words) {
                utf8.push_back(Utf8(word.ptr(), "check_many"));
                // Keeps the str alive for the views in `utf8`. A generator may hold no other
                // reference to a str once it has moved on, and the UTF-8 would go with it.
                texts.append(word);
            }
            // Full size from the start, since CheckAll writes by index from several threads. The
            // unique_ptr frees it if the check or the allocation of the Results throws.
            auto found = std::make_unique<std::vector<Found>>(utf8.size());
            {
                // Until this block ends, no Python object may be touched; CheckAll gets only
                // views, options and plain C++ results. If it throws, the destructor takes the GIL
                // back before the exception reaches Python.
                py::gil_scoped_release release;
                CheckAll(utf8, options, *found);
            }
            ResultsObject* self = PyObject_New(ResultsObject, &ResultsType);
            if (!self) throw py::error_already_set();
            // Ownership passes to the object here, with nothing in between that can throw;
            // ResultsDealloc deletes the vector.
            self->found = found.release();
            self->texts = texts.release().ptr();
            self->options = options;
            return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(self));
        },
        py::arg("words"), py::arg("rule") = "minor", py::arg("explain") = false, py::arg("suggest") = false,
        py::kw_only(), py::arg("compounds") = "apart",
        R"(Check each str of an iterable, as check() would; gives a Results, a
sequence of Result in the order of the texts.

The checks run without the GIL, on every core for many texts, so other
threads go on meanwhile.)");

    m.def(
        "syllables",
        [](const py::str& text) { return ThreadChecker().Syllables(Utf8(text.ptr(), "syllables")); }, py::arg("text"),
        R"(The text in syllables, as `uyum-check --syllables` divides it: a list of str.

Each syllable holds one vowel, and of the consonants between two vowels the
last begins the next syllable: syllables("doktor") == ["dok", "tor"],
syllables("Türkçe") == ["Türk", "çe"]. Joined, they give the text back.)");

    m.def(
        "_add_suffixes",
        [](const py::str& word, const py::str& suffixes) {
            // The underscore functions name themselves to Utf8 without the underscore, so a
            // TypeError speaks of add_suffixes and not of _add_suffixes.
            const uyum::SuffixedForm form =
                ThreadChecker().AddSuffixes(Utf8(word.ptr(), "add_suffixes"), Utf8(suffixes.ptr(), "add_suffixes"));
            // A form that could not be built is no exception in the library, but a flag with a
            // message; here it becomes a ValueError with that message. _table and _grade do the
            // same.
            if (!form.built) throw py::value_error(form.message);
            return py::make_tuple(form.form, form.steps);
        },
        py::arg("word"), py::arg("suffixes"));

    m.def(
        "_table",
        [](const py::str& word) {
            const uyum::FormTable table = ThreadChecker().Table(Utf8(word.ptr(), "table"));
            if (!table.built) throw py::value_error(table.message);
            // Each cell becomes a plain tuple of row, column, notation, form and steps. Callers
            // read these by position, so a new field belongs at the end.
            py::list cells;
            for (const uyum::TableCell& c : table.cells)
                cells.append(py::make_tuple(c.row, c.column, c.notation, c.form, c.steps));
            return py::make_tuple(table.verb, table.stem, cells);
        },
        py::arg("word"));

    m.def(
        "_grade",
        [](const py::str& word, const py::str& suffixes, const py::str& answer) {
            const uyum::GradedAnswer g = ThreadChecker().Grade(Utf8(word.ptr(), "grade"), Utf8(suffixes.ptr(), "grade"),
                                                              Utf8(answer.ptr(), "grade"));
            if (!g.built) throw py::value_error(g.message);
            // A wrong answer is not an error: it comes back with `right` false beside the form,
            // step and explanation. ValueError is kept for a form that could not be built.
            return py::make_tuple(g.right, g.form, g.step, g.explanation);
        },
        py::arg("word"), py::arg("suffixes"), py::arg("answer"));

    m.def("_exercise_words", [] {
        py::list words;
        for (const uyum::ExerciseWord& w : uyum::ExerciseWords())
            words.append(py::make_tuple(w.word, w.verb ? "verb" : "noun", w.level));
        return words;
    });

    m.def(
        "parts", [](const py::str& word) { return ThreadChecker().Parts(Utf8(word.ptr(), "parts")); }, py::arg("word"),
        R"(The root and each suffix of a word, as `uyum-check --parts` reads it: a list of str,
the root as the lexicon holds it.

parts("defterlerimde") == ["defter", "-ler", "-im", "-de"]; parts("kitabı") ==
["kitap", "-ı"]; empty when the word has no reading.)");

    m.def(
        "root_change", [](const py::str& word) { return ThreadChecker().RootChange(Utf8(word.ptr(), "root_change")); },
        py::arg("word"),
        R"(The sound change that the root of `parts(word)` shows in the word, by the name
`uyum-check --parts` gives it: a str, empty when there is none.

root_change("kitabı") == "ünsüz yumuşaması"; root_change("ağzım") == "ünlü düşmesi".)");

    m.def(
        "add_words",
        [](const py::iterable& words) {
            std::vector<std::string> given;
            // Converted in full before anything is listed, so an item that is not a str raises and
            // leaves the list as it was. Iterating can also run Python code that calls a check,
            // and ThreadChecker locks the same mutex, so the lock must not be held yet.
            for (const py::handle& word : words) given.emplace_back(Utf8(word.ptr(), "add_words"));
            std::lock_guard<std::mutex> lock(listedMutex);
            for (std::string& word : given) listed.push_back(std::move(word));
            // Stored last and still under the lock, so a thread that sees the new count finds all
            // of its words in `listed`.
            listedCount.store(listed.size(), std::memory_order_release);
        },
        py::arg("words"),
        R"(Take each str of words as a listed word from now on, on every thread, as
`uyum-check --exceptions` does: with explain, a breach that the word
explains counts as an exception of the list.

add_words(read_word_list(path)) reads a word list, such as the user's
~/.config/uyum/words, as uyum-ls and uyum-lt read it.)");

    m.def(
        "read_word_list", [](const std::string& path) { return uyum::ReadWordList(path); }, py::arg("path"),
        R"(The words of a word list: one a line, UTF-8, # begins a comment, spaces
around a word no part of it. An empty list when the file cannot be read.)");

    m.def(
        "user_word_list", [] { return uyum::UserWordList(); },
        R"(Where the user's word list lies: $XDG_CONFIG_HOME/uyum/words, else
~/.config/uyum/words; "" when neither variable is set.)");

    // An unknown rule raises the same ValueError as in check(), since both go through RuleOf.
    m.def(
        "info", [](const std::string& rule) { return uyum::Information(RuleOf(rule)); }, py::arg("rule") = "minor",
        R"(The explanation of a rule, as `uyum-check --info` prints it: a list of lines.)");

    // The names, in the library's order, for programs that list or count them.
    py::tuple verdicts(uyum::EveryVerdict.size()), reasons(uyum::EveryReason.size());
    // The tuple was made with the list's length and empty slots, so the loop must fill each one
    // before the tuple is given to the module.
    for (std::size_t i = 0; i < uyum::EveryVerdict.size(); ++i) verdicts[i] = py::str(std::string(uyum::Name(uyum::EveryVerdict[i])));
    for (std::size_t i = 0; i < uyum::EveryReason.size(); ++i) reasons[i] = py::str(std::string(uyum::Name(uyum::EveryReason[i])));
    m.attr("VERDICTS") = verdicts;
    m.attr("REASONS") = reasons;
    m.attr("__version__") = uyum::Version();
}
