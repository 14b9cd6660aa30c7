/*
 * Runs one lookup or edit on a preference store and reports by exit code, with results on out and
 * complaints on err. RunPrefsCommand checks the verb, the word count and any typed value before it
 * touches the store. list and get then go through a read-only store and return, while set, delete
 * and clear share a writable one and finish with a single Flush. Messages the store leaves in the
 * log are copied to err along the way.
 */
#include "apps/vantorix/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "apps/vantorix/Commands.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace vx {

namespace {

const char* const kUsage =
    "usage: vantorix prefs list\n"
    "       vantorix prefs get KEY\n"
    "       vantorix prefs set KEY int|float|string VALUE\n"
    "       vantorix prefs delete KEY\n"
    "       vantorix prefs clear\n";

int Usage(std::ostream& err, const std::string& problem = "") {
    if (!problem.empty()) err << "prefs: " << problem << "\n";
    PrintPrefsUsage(err);
    return kExitUsage;
}

// One entry per line whatever the key or value holds.
std::string Escaped(const std::string& text) {
    std::string out;
    // unsigned char keeps bytes from 0x80 up out of the control-character test, so UTF-8 text
    // passes through unchanged; as signed values they would compare below 0x20.
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                // Doubling the backslash keeps a real newline, written \n, apart from text that
                // holds a backslash and an n, written \\n.
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// from_chars ignores the locale and skips no leading space, and requiring r.ptr to reach end
// rejects trailing text. As an int, 12 parses, while 12x fails on the leftover x and 2147483648 on
// the range error.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

void Echo(const Log& log, std::ostream& err) {
    for (const std::string& line : log.Lines()) err << line << "\n";
}

}  // namespace

void PrintPrefsUsage(std::ostream& out) {
    out << kUsage;
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err);
    const std::string& verb = args[0];
    // The count includes the verb itself, so set needs 4 words: set, KEY, the type and VALUE. 0
    // marks an unknown verb.
    size_t want = verb == "list" || verb == "clear"   ? 1
                  : verb == "get" || verb == "delete" ? 2
                  : verb == "set"                     ? 4
                                                      : 0;
    if (want == 0) return Usage(err, "unknown command '" + verb + "'");
    if (args.size() != want) return Usage(err, "wrong number of arguments for '" + verb + "'");
    if (storePath.empty()) {
        err << "prefs: no store path\n";
        return kExitNotSaved;
    }

    // Parsed before the store is opened, so a typo changes nothing.
    std::optional<int> intValue;
    // At most one of these two is filled, and which one later picks the setter; both empty under
    // set means a string. Presence is what counts, so a value of 0 is still stored.
    std::optional<float> floatValue;
    if (verb == "set") {
        const std::string& type = args[2];
        const std::string& text = args[3];
        if (type == "int") {
            intValue = ParseWhole<int>(text);
            if (!intValue) return Usage(err, "'" + text + "' is not a 32-bit integer");
        } else if (type == "float") {
            floatValue = ParseWhole<float>(text);
            if (!floatValue) return Usage(err, "'" + text + "' is not a number");
        } else if (type != "string") {
            return Usage(err, "unknown type '" + type + "'");
        }
    }

    Log log;
    if (verb == "list" || verb == "get") {
        // Looking creates, changes and moves nothing, whatever the file holds.
        const std::unique_ptr<PrefStore> store = PrefStore::OpenReadOnly(storePath, log);
        Echo(log, err);
        if (!store->Problem().empty()) {
            err << "prefs: " << store->Problem() << "\n";
            return kExitNotSaved;
        }
        const std::vector<PrefStore::Entry> entries = store->Entries();
        if (verb == "list") {
            for (const PrefStore::Entry& e : entries)
                out << Escaped(e.key) << '\t' << PrefStore::TypeName(e.type) << '\t'
                    << Escaped(e.value) << '\n';
            return kExitOk;
        }
        for (const PrefStore::Entry& e : entries)
            if (e.key == args[1]) {
                // Printed as the entry holds it, without the escaping that list applies, so a
                // value with a newline in it spans lines here.
                out << e.value << '\n';
                return kExitOk;
            }
        err << "prefs: no key '" << args[1] << "'\n";
        return kExitFailed;
    }

    std::unique_ptr<PrefStore> store = PrefStore::Open(storePath, log);
    Echo(log, err);
    // Lines up to here are already on err; the loop after Flush starts from this count so that
    // none is printed twice.
    size_t echoed = log.Lines().size();
    if (!store->IsPersistent()) {
        err << "prefs: " << storePath << " is not usable; nothing was changed\n";
        return kExitNotSaved;
    }

    int status = kExitOk;
    if (verb == "delete") {
        if (!store->HasKey(args[1])) {
            err << "prefs: no key '" << args[1] << "'\n";
            status = kExitFailed;
        }
        store->DeleteKey(args[1]);
    } else if (verb == "clear") {
        store->DeleteAll();
    } else if (intValue) {
        store->SetInt(args[1], *intValue);
    } else if (floatValue) {
        store->SetFloat(args[1], *floatValue);
    } else {
        store->SetString(args[1], args[3]);
    }

    // An edit counts only once Flush succeeds, so its failure replaces even the missing-key
    // status.
    if (!store->Flush()) status = kExitNotSaved;
    for (size_t i = echoed; i < log.Lines().size(); ++i) err << log.Lines()[i] << "\n";
    return status;
}

}  // namespace vx
