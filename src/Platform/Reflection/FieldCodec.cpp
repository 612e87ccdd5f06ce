/*
 * Reads vectors and colours from JSON and writes colours back. ReadFloats does the shared work for
 * both: it fills a plain float array that each Read has preloaded with the values to keep for
 * components the JSON leaves out. The target is assigned only after the whole value was accepted,
 * so a refused one leaves the field as it was. Colours also have a hex form, which Write prefers
 * when it loses nothing.
 */
#include "Platform/Reflection/FieldCodec.h"

#include <cstdio>

namespace Platform {

// The names carry their article because callers append them straight after "got ".
std::string JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

namespace detail {
// A list fills out from the front and may stop early, but needs at least two numbers; an object
// may name its components in any order. Whatever is not given keeps the caller's preloaded value.
// On failure out may be partly overwritten, so pass a scratch array.
bool ReadFloats(const Json& j, float* out, int count, const char* const* names, ReadContext& ctx, const char* what) {
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > static_cast<size_t>(count)) {
      ctx.Error(std::string("expected a ") + what + " as a list of " + std::to_string(count) + " numbers");
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!ReadFloating(j[i], out[i], ctx, std::string("numbers in the ") + what)) return false;
    }
    return true;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int index = -1;
      for (int i = 0; i < count; ++i)
        if (it.key() == names[i]) index = i;
      if (index < 0 || !it.value().is_number()) {
        ctx.Error(std::string("bad ") + what + " component \"" + it.key() + "\"");
        return false;
      }
      if (!ReadFloating(it.value(), out[index], ctx)) return false;
    }
    return true;
  }
  ctx.Error(std::string("expected a ") + what + ", got " + JsonKindName(j));
  return false;
}
}  // namespace detail

bool FieldCodec<Vector3>::Read(const Json& j, Vector3& out, ReadContext& ctx) {
  static const char* const names[] = {"x", "y", "z"};
  float v[3] = {out.x, out.y, out.z};
  // ReadFloats leaves a third component alone when given two, so without this [1, 2] would keep
  // the old z. The object {"x": 1} does keep y and z.
  if (j.is_array() && j.size() == 2) v[2] = 0;
  if (!detail::ReadFloats(j, v, 3, names, ctx, "Vector3")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0, 255,
  // hence 1, about 0.502, 0 and 1.
  unsigned values[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[i * 2 + k];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    values[i] = v;
  }
  out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (ParseHexColor(j.get<std::string>(), out)) return true;
    ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"");
    return false;
  }
  static const char* const names[] = {"r", "g", "b", "a"};
  // Alpha is preloaded with 1, not the old alpha: leaving it out means opaque, in a list or an
  // object.
  float v[4] = {out.r, out.g, out.b, 1};
  // ReadFloats would accept two numbers and keep the old blue, so they are refused here first.
  if (j.is_array() && j.size() == 2) {
    ctx.Error("expected a colour as 3 or 4 numbers");
    return false;
  }
  if (!detail::ReadFloats(j, v, 4, names, ctx, "colour")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

Json FieldCodec<Color>::Write(const Color& v, WriteContext&) {
  // Hex when the channels are exact bytes (what authors write), else floats.
  auto byte = [](float f, unsigned& b) {
    float scaled = f * 255.0f;
    b = static_cast<unsigned>(std::lround(scaled));
    // The tolerance absorbs the rounding of dividing by 255 and multiplying back. A channel of 0.5
    // scales to 127.5, is 0.5 away from 128, and sends the whole colour to the float form.
    return f >= 0 && f <= 1 && std::fabs(scaled - static_cast<float>(b)) < 1e-3f;
  };
  unsigned r, g, b, a;
  if (byte(v.r, r) && byte(v.g, g) && byte(v.b, b) && byte(v.a, a)) {
    // Room for the hash, eight digits and the terminating zero.
    char buf[10];
    if (a == 255)
      std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
    else
      std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", r, g, b, a);
    return std::string(buf);
  }
  return Json::array({v.r, v.g, v.b, v.a});
}

}  // namespace Platform
