/*
 * Turns scenario JSON into an EmuScenario and loads it into a running emulator. ParseScenario
 * parses the text with cJSON, then runs the Parser's Config, State and Faults steps, in that
 * order, over one local EmuScenario. Each step stops at its first bad key, and the Parser keeps
 * only the first message. The caller's scenario is overwritten only when all three steps succeed.
 * LoadScenarioFile reads the file under a size cap before parsing, and ApplyScenario copies preset
 * names, items, status and fault rules into the emulator, leaving config and usbPlugged to whoever
 * builds it.
 */
#include "tools/emulator/EmuScenario.h"

#include "platform/core/AtomicFile.h"
#include "tools/emulator/Emulator.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>

namespace emu {

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Validates one parsed document. Each reader returns false on a bad value and true when its key is
// absent, leaving the output at its default.
struct Parser {
  std::string error;

  bool Fail(const std::string& what) {
    // Keeps the first message, so a later Fail in the same parse cannot replace the key that
    // failed first.
    if (error.empty()) error = what;
    return false;
  }

  bool Int(const cJSON* obj, const char* key, int* out, int lo, int hi) {
    const cJSON* v = cJSON_GetObjectItemCaseSensitive(obj, key);
    if (!v) return true;
    // The range is checked on the double before valueint is read. So 2.5 passes for 0 to 6 and is
    // stored as cJSON's int value, while anything outside lo to hi, however large, is refused.
    if (!cJSON_IsNumber(v) || v->valuedouble < lo || v->valuedouble > hi)
      return Fail(std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    *out = v->valueint;
    return true;
  }

  bool Ms(const cJSON* obj, const char* key, DWORD* out) {
    // Seeds the int with the current value so an absent key keeps the default delay; the 100000000
    // ms cap fits in an int.
    int v = static_cast<int>(*out);
    if (!Int(obj, key, &v, 0, 100000000)) return false;
    *out = static_cast<DWORD>(v);
    return true;
  }

  bool Bytes(const cJSON* v, const std::string& key, std::vector<BYTE>* out) {
    // The vector is replaced, so an empty array yields an empty vector; each element must be a
    // number from 0 to 255, so 300 or -1 fails.
    if (!cJSON_IsArray(v)) return Fail("\"" + key + "\" must be an array of bytes");
    out->clear();
    const cJSON* b = nullptr;
    cJSON_ArrayForEach(b, v) {
      if (!cJSON_IsNumber(b) || b->valueint < 0 || b->valueint > 255) return Fail("\"" + key + "\" holds a value that is not a byte");
      out->push_back(static_cast<BYTE>(b->valueint));
    }
    return true;
  }

  // A member name that must be a number from 0 to hi.
  static bool KeyNumber(const cJSON* e, int* out, int hi) {
    // A member without a name, such as an array element, gives an empty text and fails. For
    // example, "7" with hi 6 fails, "3x" fails on *end, and "03" gives 3.
    const std::string s = e->string ? e->string : "";
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < 0 || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
  }

  bool Config(const cJSON* root, EmuScenario* sc) {
    const cJSON* version = cJSON_GetObjectItemCaseSensitive(root, "version");
    if (version && !cJSON_IsString(version)) return Fail("\"version\" must be a text");
    if (version) sc->config.version = version->valuestring;
    const cJSON* plugged = cJSON_GetObjectItemCaseSensitive(root, "usbPlugged");
    // When present, any value other than JSON true, including the text "true", leaves the device
    // unplugged.
    if (plugged) sc->usbPlugged = cJSON_IsTrue(plugged);
    std::vector<BYTE> unknown;
    const cJSON* items = cJSON_GetObjectItemCaseSensitive(root, "unknownItems");
    if (items && !Bytes(items, "unknownItems", &unknown)) return false;
    // Adds to the configured unknown items instead of replacing them; with the key absent, nothing
    // is added.
    sc->config.unknownItems.insert(unknown.begin(), unknown.end());
    // The && chain stops at the first bad delay, so later delay keys are not read.
    return Ms(root, "replyDelayMs", &sc->config.replyDelayMs) && Ms(root, "eraseDelayMs", &sc->config.eraseDelayMs) &&
           Ms(root, "replugDelayMs", &sc->config.replugDelayMs) &&
           Ms(root, "wifiResetRefuseMs", &sc->config.wifiResetRefuseMs);
  }

  bool State(const cJSON* root, EmuScenario* sc) {
    const cJSON* e = nullptr;
    // An absent key iterates nothing, and elements of an array have no member name, so KeyNumber
    // rejects them.
    cJSON_ArrayForEach(e, cJSON_GetObjectItemCaseSensitive(root, "presetNames")) {
      int preset = 0;
      if (!KeyNumber(e, &preset, 6) || !cJSON_IsString(e))
        return Fail("\"presetNames\" maps presets 0 to 6 to texts");
      sc->presetNames[preset] = e->valuestring;
    }
    cJSON_ArrayForEach(e, cJSON_GetObjectItemCaseSensitive(root, "items")) {
      int item = 0;
      if (!KeyNumber(e, &item, 255)) return Fail("\"items\" maps item numbers 0 to 255 to bytes");
      // KeyNumber has succeeded, so e->string is a name here.
      if (!Bytes(e, std::string("items.") + e->string, &sc->items[item])) return false;
    }
    int current = -1;
    if (!Int(root, "currentPreset", &current, 0, 6)) return false;
    // Runs after "items", so currentPreset overrides an "52" entry: currentPreset 3 makes item 52
    // the single byte {3}. The -1 seed marks the key as absent.
    if (current >= 0) sc->items[52] = {static_cast<BYTE>(current)};
    const cJSON* status = cJSON_GetObjectItemCaseSensitive(root, "status");
    // When the key is absent, status stays empty, which ApplyScenario reads as leaving the device
    // status untouched.
    return !status || Bytes(status, "status", &sc->status);
  }

  bool Command(const cJSON* f, int* out) {
    const cJSON* v = cJSON_GetObjectItemCaseSensitive(f, "command");
    if (!v) return true;
    if (cJSON_IsString(v)) {
      const std::string s = v->valuestring;
      if (s == "read") *out = kCmdRead;
      else if (s == "write") *out = kCmdWrite;
      else return Fail("\"command\" must be \"read\", \"write\" or a number");
      return true;
    }
    // Numbers from 0 to 255 go through Int; any other type, such as a bool, fails there.
    return Int(f, "command", out, 0, 255);
  }

  bool Replug(const cJSON* f, EmuReplug* out) {
    const cJSON* v = cJSON_GetObjectItemCaseSensitive(f, "replug");
    if (!v) return true;
    // A non-string value becomes empty text and so fails with the same message.
    const std::string s = cJSON_IsString(v) ? v->valuestring : "";
    if (s == "same") *out = EmuReplug::SamePath;
    else if (s == "new") *out = EmuReplug::NewPath;
    else if (s == "never") *out = EmuReplug::Never;
    else return Fail("\"replug\" must be \"same\", \"new\" or \"never\"");
    return true;
  }

  bool Fault(const cJSON* f, EmuFaultRule* r) {
    const cJSON* name = cJSON_GetObjectItemCaseSensitive(f, "fault");
    if (!cJSON_IsString(name) || !ParseFaultKind(name->valuestring, &r->kind))
      return Fail("a fault needs \"fault\" with a known fault name");
    int size = static_cast<int>(r->size);
    // "channel" writes the same item field, so when both keys appear, "channel" wins; each absent
    // key keeps EmuFaultRule's default.
    const bool ok = Command(f, &r->command) && Int(f, "block", &r->block, 0, 255) && Int(f, "item", &r->item, 0, 255) &&
                    Int(f, "channel", &r->item, 0, 255) && Int(f, "preset", &r->preset, 0, 255) &&
                    Int(f, "piece", &r->piece, 0, 255) && Int(f, "nth", &r->nth, 0, 1000000) &&
                    Int(f, "times", &r->times, -1, 1000000) && Ms(f, "fromMs", &r->fromMs) &&
                    Ms(f, "delayMs", &r->delayMs) && Int(f, "size", &size, 0, 65535) && Replug(f, &r->replug);
    r->size = static_cast<size_t>(size);
    return ok;
  }

  bool Faults(const cJSON* root, EmuScenario* sc) {
    const cJSON* faults = cJSON_GetObjectItemCaseSensitive(root, "faults");
    // An absent "faults" gives no rules; rules are kept in file order, which is the order
    // ApplyScenario adds them.
    if (faults && !cJSON_IsArray(faults)) return Fail("\"faults\" must be an array");
    const cJSON* f = nullptr;
    cJSON_ArrayForEach(f, faults) {
      EmuFaultRule r;
      if (!Fault(f, &r)) return false;
      sc->faults.push_back(r);
    }
    return true;
  }
};

}  // namespace

bool ParseScenario(const std::string& text, EmuScenario* scenario, std::string* error) {
  // The JsonPtr deleter frees the tree on every return path.
  JsonPtr root(cJSON_Parse(text.c_str()), cJSON_Delete);
  if (!root || !cJSON_IsObject(root.get())) {
    *error = "the scenario is not a JSON object";
    return false;
  }
  Parser p;
  // Parsing into a fresh default scenario means absent keys take EmuScenario's defaults, not the
  // caller's old values.
  EmuScenario sc;
  if (!p.Config(root.get(), &sc) || !p.State(root.get(), &sc) || !p.Faults(root.get(), &sc)) {
    *error = p.error;
    return false;
  }
  *scenario = std::move(sc);
  return true;
}

// A scenario is a few kilobytes of JSON; this leaves ample room.
constexpr size_t kMaxScenarioBytes = 16u << 20;

bool LoadScenarioFile(const std::string& path, EmuScenario* scenario, std::string* error) {
  std::string text;
  // ReadWholeFile is given the 16 MiB cap, and any failure is reported as "cannot read".
  if (!ReadWholeFile(path, text, kMaxScenarioBytes)) {
    *error = "cannot read " + path;
    return false;
  }
  return ParseScenario(text, scenario, error);
}

void ApplyScenario(const EmuScenario& scenario, CEmulator& emulator) {
  // The maps are walked in key order: names, then items, then status, then faults in file order.
  for (const auto& [preset, name] : scenario.presetNames) emulator.Device().SetPresetName(preset, name);
  for (const auto& [item, bytes] : scenario.items) emulator.Device().SetItem(item, bytes);
  if (!scenario.status.empty()) emulator.Device().SetStatus(scenario.status);
  for (const EmuFaultRule& r : scenario.faults) emulator.Faults().Add(r);
}

}  // namespace emu
