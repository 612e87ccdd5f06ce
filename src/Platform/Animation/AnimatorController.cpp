/*
 * Turns a controller's JSON text into the triggers, states, transitions and clips that Animator
 * plays. Names are resolved to indexes while reading, so the sections are read in order of
 * dependence and not in file order. A faulty entry is logged with its place in the file, such as
 * states[2].speed, and is then dropped or given a fallback, while the rest stays usable. Only text
 * that cannot be parsed, a root that is not an object or a file without a usable state yields
 * null. Keys and events leave here sorted by time, which playback relies on.
 */
#include "Platform/Animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Reflection/JsonText.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

namespace {
// Lets the colour codec report into the controller's log line.
class ValueContext : public ReadContext {
 public:
  // Keeps the latest message only; Key logs it together with the place of the value.
  void Error(std::string_view message) override { error.assign(message); }
  // A colour refers to no object, so there is nothing to resolve later.
  void DeferReference(std::string, const TypeInfo&, std::function<void(Object*)>) override {}
  std::string error;
};

// Index("states", 2) gives "states[2]"; calls nest, as in "clips.Open.curves[0].keys[1]".
std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }
}  // namespace

// Fills the controller it is given. The list methods log a bad entry and go on with the next; the
// methods returning bool report failure to their caller, which drops the entry.
class AnimatorControllerParser {
 public:
  explicit AnimatorControllerParser(AnimatorController& c) : c_(c) {}

  // Clips come before states because a state stores the index of its clip, and states and
  // parameters come before transitions, which store indexes of both. False means that the
  // controller must not be used.
  bool Run(const Json& root) {
    if (!root.is_object()) {
      Error("the file", "expected an object, got " + JsonKindName(root));
      return false;
    }
    CheckKeys(root, {"parameters", "defaultState", "states", "transitions", "clips"}, "the file");
    if (auto it = root.find("clips"); it != root.end()) Clips(*it);
    if (auto it = root.find("parameters"); it != root.end()) Parameters(*it);
    if (auto it = root.find("states"); it != root.end()) States(*it);
    // The default state has to be a valid index, so a controller without states is refused as a
    // whole.
    if (c_.states_.empty()) {
      Error("states", "no usable state");
      return false;
    }
    c_.defaultState_ = 0;
    if (auto it = root.find("defaultState"); it != root.end()) {
      int found = it->is_string() ? c_.FindState(it->get<std::string>()) : -1;
      if (found < 0)
        Error("defaultState", "no state " + it->dump() + "; the first state is the default");
      else
        c_.defaultState_ = found;
    }
    if (auto it = root.find("transitions"); it != root.end()) Transitions(*it);
    // Animator takes the first matching transition, so this order gives any-state ones priority.
    // The stable sort keeps file order within both groups: Idle to Open, any to Hit, any to Close
    // becomes any to Hit, any to Close, Idle to Open.
    std::stable_sort(c_.transitions_.begin(), c_.transitions_.end(),
                     [](const AnimatorTransition& a, const AnimatorTransition& b) {
                       return a.from == AnimatorTransition::kAnyState && b.from != AnimatorTransition::kAnyState;
                     });
    return true;
  }

  // Public because Parse also reports text that is not JSON through it; name_ must be set by then.
  void Error(const std::string& where, const std::string& what) {
    Log::Error("Animator controller \"{0}\": {1}: {2}", c_.name_, where, what);
  }

 private:
  // An unknown key is only logged and its entry is still read, so a misspelt optional key shows up
  // in the log while its default applies.
  void CheckKeys(const Json& object, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        Error(where, "unknown key \"" + it.key() + "\"");
  }

  // Logs the reason itself, so callers only have to drop the entry or keep a fallback. A JSON
  // number that JsonToFloat refuses is reported as out of range, anything else by its kind.
  bool Number(const Json& j, float& out, const std::string& where) {
    if (JsonToFloat(j, out)) return true;
    Error(where, j.is_number() ? "number out of range: " + j.dump() : "expected a number, got " + JsonKindName(j));
    return false;
  }

  bool ObjectAt(const Json& j, const std::string& where) {
    if (j.is_object()) return true;
    Error(where, "expected an object, got " + JsonKindName(j));
    return false;
  }

  // Accepts a plain name or an object with "name" and an optional "type". The position in
  // triggers_ is the trigger's index, used by transitions and by the animator's flags.
  void Parameters(const Json& list) {
    if (!list.is_array()) return Error("parameters", "expected a list, got " + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& p = list[i];
      const std::string where = Index("parameters", i);
      std::string name;
      if (p.is_string()) {
        name = p.get<std::string>();
      } else if (p.is_object()) {
        CheckKeys(p, {"name", "type"}, where);
        if (auto type = p.find("type"); type != p.end() && *type != "trigger") {
          Error(where, "only trigger parameters are supported, got type " + type->dump());
          continue;
        }
        if (auto n = p.find("name"); n != p.end() && n->is_string()) name = n->get<std::string>();
      }
      // Also catches entries that are neither a string nor an object, since they leave the name
      // empty.
      if (name.empty()) {
        Error(where, "expected a trigger name");
        continue;
      }
      // FindTrigger returns the first match, so a second entry of that name could never be
      // reached.
      if (c_.FindTrigger(name) >= 0) {
        Error(where, "trigger \"" + name + "\" is declared twice");
        continue;
      }
      c_.triggers_.push_back(name);
    }
  }

  void States(const Json& list) {
    if (!list.is_array()) return Error("states", "expected a list, got " + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& s = list[i];
      const std::string where = Index("states", i);
      if (!ObjectAt(s, where)) continue;
      CheckKeys(s, {"name", "clip", "speed", "loop"}, where);
      AnimatorState state;
      auto name = s.find("name");
      if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
        Error(where, "a state needs a name");
        continue;
      }
      state.name = name->get<std::string>();
      // A transition's "from" could not tell such a state from the any-state marker.
      if (state.name == "any") {
        Error(where, "\"any\" is reserved for transitions from every state");
        continue;
      }
      if (c_.FindState(state.name) >= 0) {
        Error(where, "state \"" + state.name + "\" is declared twice");
        continue;
      }
      // A missing or null clip is a legal state that plays nothing, and is not logged.
      if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
        // A value that is not a string skips the search, because get would throw on it.
        for (size_t k = 0; clip->is_string() && k < c_.clips_.size(); ++k)
          if (c_.clips_[k].name == clip->get<std::string>()) state.clip = static_cast<int>(k);
        if (state.clip < 0) Error(where + ".clip", "no clip " + clip->dump() + "; the state plays nothing");
      }
      // Number writes straight into state.speed, so a negative value has to be put back to 0 here.
      // Advance only handles time that moves forward; at speed 0 the state stays at its start.
      if (auto speed = s.find("speed");
          speed != s.end() && Number(*speed, state.speed, where + ".speed") && state.speed < 0) {
        Error(where + ".speed", "a speed cannot be negative; 0 is used");
        state.speed = 0;
      }
      if (auto loop = s.find("loop"); loop != s.end()) {
        if (loop->is_boolean())
          state.loop = loop->get<bool>();
        else
          Error(where + ".loop", "expected true or false, got " + JsonKindName(*loop));
      }
      c_.states_.push_back(std::move(state));
    }
  }

  // A transition is stored only when its states are resolved and something can set it off, so
  // Animator can use the indexes unchecked.
  void Transitions(const Json& list) {
    if (!list.is_array()) return Error("transitions", "expected a list, got " + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& t = list[i];
      const std::string where = Index("transitions", i);
      if (!ObjectAt(t, where)) continue;
      CheckKeys(t, {"from", "to", "trigger", "exitTime"}, where);
      AnimatorTransition transition;
      auto from = t.find("from");
      auto to = t.find("to");
      if (from == t.end() || !from->is_string() || to == t.end() || !to->is_string()) {
        Error(where, "a transition needs \"from\" (a state or \"any\") and \"to\" (a state)");
        continue;
      }
      // "any" is not looked up; `from` then keeps its initial value, which the exit-time check
      // below compares with kAnyState.
      if (*from != "any") {
        transition.from = c_.FindState(from->get<std::string>());
        if (transition.from < 0) {
          Error(where + ".from", "no state " + from->dump());
          continue;
        }
      }
      transition.to = c_.FindState(to->get<std::string>());
      if (transition.to < 0) {
        Error(where + ".to", "no state " + to->dump());
        continue;
      }
      if (auto exit = t.find("exitTime"); exit != t.end()) {
        if (exit->is_boolean())
          transition.exitTime = exit->get<bool>();
        else
          Error(where + ".exitTime", "expected true or false, got " + JsonKindName(*exit));
      }
      // A trigger that is present but unusable drops the transition, even one with an exit time:
      // ignoring it would let the transition leave without its condition.
      if (auto trigger = t.find("trigger"); trigger != t.end()) {
        if (!trigger->is_string() || trigger->get<std::string>().empty()) {
          Error(where + ".trigger", "expected a trigger name");
          continue;
        }
        transition.trigger = c_.FindTrigger(trigger->get<std::string>());
        if (transition.trigger < 0) {
          Error(where + ".trigger", "trigger " + trigger->dump() + " is not declared in \"parameters\"; declared now");
          // Declaring the trigger keeps the transition working and lets SetTrigger find the name.
          // With two triggers declared before, the new one gets index 2.
          c_.triggers_.push_back(trigger->get<std::string>());
          transition.trigger = static_cast<int>(c_.triggers_.size()) - 1;
        }
      }
      // TriggerTransition skips entries without a trigger and ExitTransition those without an exit
      // time, so this one could never be taken.
      if (transition.trigger < 0 && !transition.exitTime) {
        Error(where, "a transition needs a trigger or \"exitTime\": true");
        continue;
      }
      // ExitTransition compares `from` with the current state only and would never match the
      // any-state marker.
      if (transition.exitTime && transition.from == AnimatorTransition::kAnyState) {
        Error(where, "an exit-time transition needs a state to leave, not \"any\"");
        continue;
      }
      c_.transitions_.push_back(transition);
    }
  }

  // The key is the clip's name. States will hold positions in clips_, so the list must not be
  // reordered once they have been read.
  void Clips(const Json& map) {
    if (!map.is_object()) return Error("clips", "expected an object of clips by name, got " + JsonKindName(map));
    for (auto it = map.begin(); it != map.end(); ++it) {
      const std::string where = "clips." + it.key();
      if (!ObjectAt(it.value(), where)) continue;
      c_.clips_.push_back(Clip(it.key(), it.value(), where));
    }
  }

  // Without "duration" the clip lasts until its latest key or event: keys up to 0.5 s and an event
  // at 0.8 s give 0.8 s. A given duration wins, even if shorter. Keys beyond it stay in place and
  // still shape the curve up to the end, so a linear curve from 0 at 0 s to 1 at 1 s, cut at 0.5
  // s, stops at 0.5.
  AnimationClip Clip(const std::string& name, const Json& j, const std::string& where) {
    CheckKeys(j, {"duration", "curves", "events"}, where);
    AnimationClip clip;
    clip.name = name;
    float last = 0;
    if (auto curves = j.find("curves"); curves != j.end()) {
      if (!curves->is_array()) {
        Error(where + ".curves", "expected a list, got " + JsonKindName(*curves));
      } else {
        for (size_t i = 0; i < curves->size(); ++i) {
          AnimationCurve curve;
          if (!Curve((*curves)[i], Index(where + ".curves", i), curve)) continue;
          // Curve succeeds only with at least one key and leaves the keys sorted, so back() exists
          // and is the latest.
          last = std::max(last, curve.keys.back().time);
          clip.curves.push_back(std::move(curve));
        }
      }
    }
    if (auto events = j.find("events"); events != j.end()) {
      if (!events->is_array()) {
        Error(where + ".events", "expected a list, got " + JsonKindName(*events));
      } else {
        for (size_t i = 0; i < events->size(); ++i) {
          AnimationEvent event;
          if (!Event((*events)[i], Index(where + ".events", i), event)) continue;
          last = std::max(last, event.time);
          clip.events.push_back(std::move(event));
        }
      }
    }
    clip.duration = last;
    if (auto duration = j.find("duration"); duration != j.end()) {
      float d = 0;
      if (Number(*duration, d, where + ".duration")) {
        if (d < 0) {
          Error(where + ".duration", "a duration cannot be negative");
        } else {
          clip.duration = d;
          for (AnimationEvent& e : clip.events)
            if (e.time > d) {
              Error(where + ".events",
                    Format("event {0} at {1} s lies after the clip's end; it fires at the end", e.function, e.time));
              // Playback never runs past the duration, so the event would not fire at all if it
              // kept its time. With a duration of 0.6 s, an event at 0.8 s moves to 0.6 s.
              e.time = d;
            }
        }
      }
    }
    // FireEvents stops at the first event that lies too late, so the list must be sorted. Events
    // at the same time keep their file order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
  }

  // Splits at the first dot: "RectTransform.anchoredPosition.x" gives the type RectTransform and
  // the member "anchoredPosition.x". On false the curve may be partly filled, and the caller drops
  // it.
  bool Property(const std::string& property, AnimationCurve& curve) {
    curve.property = property;
    if (property == "active") {
      curve.kind = AnimatedProperty::Active;
      // A flag has no values in between; "interpolation": "linear" does not undo this.
      curve.constant = true;
      return true;
    }
    size_t dot = property.find('.');
    if (dot == std::string::npos) return false;
    const TypeInfo* type = TypeRegistry::Find(std::string_view(property).substr(0, dot));
    if (!type) return false;
    const std::string member = property.substr(dot + 1);
    // The type as named is kept, not the base class tested below, so Bind looks for an Image when
    // the file says "Image.alpha".
    curve.componentType = type;
    if (member == "alpha" && type->IsA(CanvasGroup::StaticType())) {
      curve.kind = AnimatedProperty::CanvasGroupAlpha;
    } else if (member == "alpha" && type->IsA(Graphic::StaticType())) {
      curve.kind = AnimatedProperty::GraphicAlpha;
    } else if (member == "color" && type->IsA(Graphic::StaticType())) {
      curve.kind = AnimatedProperty::GraphicColor;
      curve.width = 4;
    } else if (member == "anchoredPosition.x" && type->IsA(RectTransform::StaticType())) {
      curve.kind = AnimatedProperty::AnchoredPositionX;
    } else if (member == "anchoredPosition.y" && type->IsA(RectTransform::StaticType())) {
      curve.kind = AnimatedProperty::AnchoredPositionY;
    } else if (member == "localScale" && type->IsA(Transform::StaticType())) {
      curve.kind = AnimatedProperty::LocalScale;
      curve.width = 3;
    } else if (member == "localScale.x" && type->IsA(Transform::StaticType())) {
      curve.kind = AnimatedProperty::LocalScaleX;
    } else if (member == "localScale.y" && type->IsA(Transform::StaticType())) {
      curve.kind = AnimatedProperty::LocalScaleY;
    } else if (member == "localScale.z" && type->IsA(Transform::StaticType())) {
      curve.kind = AnimatedProperty::LocalScaleZ;
    } else {
      return false;
    }
    return true;
  }

  // Without "path" the curve drives the animator's own object. The property has to be read before
  // the keys, because its kind and width decide which key values Key accepts.
  bool Curve(const Json& j, const std::string& where, AnimationCurve& curve) {
    if (!ObjectAt(j, where)) return false;
    CheckKeys(j, {"path", "property", "keys", "interpolation"}, where);
    if (auto path = j.find("path"); path != j.end()) {
      if (!path->is_string()) {
        Error(where + ".path", "expected a relative object path, got " + JsonKindName(*path));
        return false;
      }
      curve.path = path->get<std::string>();
    }
    auto property = j.find("property");
    if (property == j.end() || !property->is_string()) {
      Error(where, "a curve needs a \"property\"");
      return false;
    }
    if (!Property(property->get<std::string>(), curve)) {
      Error(where, "unknown property " + property->dump() + " (path \"" + curve.path + "\")");
      return false;
    }
    if (auto mode = j.find("interpolation"); mode != j.end()) {
      if (*mode == "constant")
        curve.constant = true;
      else if (*mode != "linear")
        Error(where + ".interpolation", "expected \"linear\" or \"constant\", got " + mode->dump());
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
      Error(where, "a curve needs a non-empty \"keys\" list");
      return false;
    }
    // A bad key is left out and the curve goes on with the others.
    for (size_t i = 0; i < keys->size(); ++i) {
      AnimationKey key;
      if (Key((*keys)[i], Index(where + ".keys", i), curve, key)) curve.keys.push_back(key);
    }
    // Nothing is logged here because Key has already reported each key it refused.
    if (curve.keys.empty()) return false;
    // Evaluate needs keys in time order. The stable sort lets two keys at one time make a jump:
    // with [0.5, 0] before [0.5, 1] the curve runs towards 0 until 0.5 s and continues from 1.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return true;
  }

  // [time, value] or {"time": t, "value": v}.
  bool Key(const Json& j, const std::string& where, const AnimationCurve& curve, AnimationKey& key) {
    // Both spellings end in these two pointers, so the checks below serve either; a list of
    // another length leaves them null and is refused.
    const Json* time = nullptr;
    const Json* value = nullptr;
    if (j.is_array() && j.size() == 2) {
      time = &j[0];
      value = &j[1];
    } else if (j.is_object()) {
      CheckKeys(j, {"time", "value"}, where);
      if (auto t = j.find("time"); t != j.end()) time = &*t;
      if (auto v = j.find("value"); v != j.end()) value = &*v;
    }
    if (!time || !value) {
      Error(where, "expected a key [time, value] or {\"time\": ..., \"value\": ...}");
      return false;
    }
    if (!Number(*time, key.time, where + ".time")) return false;
    if (key.time < 0) {
      Error(where + ".time", "a key time cannot be negative");
      return false;
    }
    // Width 4 means a colour, so the value goes through the colour codec and may take any form
    // that it reads.
    if (curve.width == 4) {
      Color color;
      ValueContext context;
      if (!FieldCodec<Color>::Read(*value, color, context)) {
        Error(where + ".value", context.error);
        return false;
      }
      key.value[0] = color.r;
      key.value[1] = color.g;
      key.value[2] = color.b;
      key.value[3] = color.a;
      return true;
    }
    // Sample switches at 0.5, so true as 1 and false as 0 fall clearly on either side. A plain
    // number is accepted too, further down.
    if (curve.kind == AnimatedProperty::Active && value->is_boolean()) {
      key.value[0] = value->get<bool>() ? 1.0f : 0.0f;
      return true;
    }
    if (curve.width == 3 && value->is_array()) {
      // Checked as a whole first, so a wrong list gives one message instead of one for each
      // element.
      if (value->size() != 3 ||
          !std::all_of(value->begin(), value->end(), [](const Json& v) { return v.is_number(); })) {
        Error(where + ".value", "expected a number or [x, y, z]");
        return false;
      }
      for (int i = 0; i < 3; ++i)
        if (!Number((*value)[static_cast<size_t>(i)], key.value[i], where + ".value")) return false;
      return true;
    }
    if (!Number(*value, key.value[0], where + ".value")) return false;
    // A single number for a scale applies to all axes: 1.5 becomes 1.5, 1.5, 1.5. For curves of
    // width 1 the loop does nothing.
    for (int i = 1; i < curve.width; ++i) key.value[i] = key.value[0];
    return true;
  }

  // Time and function name are required. A bad argument is logged but does not drop the event,
  // which then fires without that value. Whether a component has the method is only found out when
  // the event fires.
  bool Event(const Json& j, const std::string& where, AnimationEvent& event) {
    if (!ObjectAt(j, where)) return false;
    CheckKeys(j, {"time", "function", "float", "int", "string"}, where);
    auto time = j.find("time");
    auto function = j.find("function");
    if (time == j.end() || function == j.end() || !function->is_string() || function->get<std::string>().empty()) {
      Error(where, "an event needs a \"time\" and a \"function\" name");
      return false;
    }
    if (!Number(*time, event.time, where + ".time")) return false;
    if (event.time < 0) {
      Error(where + ".time", "an event time cannot be negative");
      return false;
    }
    event.function = function->get<std::string>();
    int arguments = 0;
    if (auto f = j.find("float"); f != j.end()) {
      float v = 0;
      if (Number(*f, v, where + ".float")) event.argument = v;
      ++arguments;
    }
    // Large positive numbers are compared as unsigned, since reading them as signed could wrap
    // into the valid range. 3000000000 exceeds the int maximum of 2147483647 and is refused; so is
    // 2.5, which is not an integer.
    if (auto i = j.find("int"); i != j.end()) {
      const bool fits =
          i->is_number_unsigned()
              ? i->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
              : i->is_number_integer() && i->get<long long>() >= std::numeric_limits<int>::min() &&
                    i->get<long long>() <= std::numeric_limits<int>::max();
      if (fits)
        event.argument = i->get<int>();
      else
        Error(where + ".int", "expected a whole number, got " + i->dump());
      ++arguments;
    }
    if (auto s = j.find("string"); s != j.end()) {
      if (s->is_string())
        event.argument = s->get<std::string>();
      else
        Error(where + ".string", "expected a string, got " + JsonKindName(*s));
      ++arguments;
    }
    // The last one means the order tested here, float, int, string, and not the order in the file.
    if (arguments > 1) Error(where, "an event carries at most one argument; the last one is used");
    return true;
  }

  AnimatorController& c_;
};

// The name only serves log lines and lookups of the report key; it is set before the parser runs
// so that errors can carry it.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& name) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = name;
  AnimatorControllerParser parser(*controller);
  // The engine's reader: a number out of range, a NUL byte or a text nested
  // too deep is a refused file, never an exception in the frame loop.
  std::string why;
  std::optional<Json> root = JsonText::Parse(json, why);
  if (!root) {
    parser.Error("the file", "not valid JSON: " + why);
    return nullptr;
  }
  // A controller that was filled only in part is discarded here and never reaches an animator.
  if (!parser.Run(*root)) return nullptr;
  return controller;
}

// Returns the position that transitions store and that Animator uses for its flags, or -1. Also
// used during parsing, where it sees just the triggers added so far.
int AnimatorController::FindTrigger(std::string_view name) const {
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Null both for an index out of range, such as the -1 of an animator without a state, and for a
// state without a clip. The pointer goes into clips_ and is valid only as long as the controller
// lives, which is why Animator::Tick holds a shared pointer.
const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
  int clip = states_[static_cast<size_t>(state)].clip;
  return clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)];
}

std::shared_ptr<AnimatorController> ResourceTraits<AnimatorController>::Load(const std::filesystem::path& file,
                                                                             const std::string& name) {
  // Binary mode hands the parser the bytes as they are on disk, without line-end conversion.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Animator controller \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return AnimatorController::Parse(text.str(), name);
}

}  // namespace Platform
