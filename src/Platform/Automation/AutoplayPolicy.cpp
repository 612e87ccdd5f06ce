#include "Platform/Automation/AutoplayPolicy.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

// A field that is there and not null, or nullptr.
const Json* Get(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string Str(const Json& object, const char* name) {
  const Json* value = Get(object, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::optional<double> Number(const Json& object, const char* name) {
  const Json* value = Get(object, name);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

// One transcript line per event: line breaks inside a text become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// For comparing what a label shows with a string-table entry: a table may
// keep "\n" as two characters, a label shows a break, and either may wrap.
std::string Normalised(std::string_view text) {
  std::string out;
  bool blank = false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool isBlank = std::isspace(static_cast<unsigned char>(text[i])) != 0;
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      isBlank = true;
      ++i;
    }
    if (isBlank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += text[i];
  }
  return out;
}

std::string Amount(double value) {
  if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
  return Json(value).dump();
}

// What counts as progress: every field that shows the story moving. Time,
// frames and the labels (counters tick, clocks run) do not.
constexpr const char* kWatched[] = {"activeScene", "dialog",   "choices",       "inform",  "story",    "background",
                                    "music",       "header",   "blackBar",      "windows", "balances", "inputBlocked",
                                    "chat",        "minigame", "hiddenObjects", "puzzle",  "tutorial"};

std::string Signature(const Json& snapshot) {
  Json picked = Json::object();
  for (const char* name : kWatched)
    if (const Json* value = Get(snapshot, name)) picked[name] = *value;
  // An advertisement coming up or going counts; its countdown does not.
  if (const Json* ads = Get(snapshot, "ads"))
    picked["adShowing"] = Get(*ads, "showing") ? *Get(*ads, "showing") : Json();
  // The mini-game's clock runs on its own: it is not progress.
  if (auto it = picked.find("minigame"); it != picked.end() && it->is_object()) {
    it->erase("timeLeft");
    it->erase("timeShare");
  }
  return picked.dump();
}

bool DialogShown(const Json* dialog) {
  if (!dialog || !dialog->is_object()) return false;
  std::string window = Str(*dialog, "window");
  return window != "none" && !Str(*dialog, "text").empty();
}

std::string DialogLine(const Json& dialog) {
  std::string speaker = Str(dialog, "speaker");
  std::string text = OneLine(Str(dialog, "text"));
  if (speaker.empty() || Str(dialog, "window") == "narrative") return text;
  std::string emotion = Str(dialog, "emotion");
  return "[" + speaker + (emotion.empty() ? "" : "/" + emotion) + "] " + text;
}

double Cost(const Json& option) { return Number(option, "cost").value_or(0); }

bool Flag(const Json& object, const char* name) {
  const Json* value = Get(object, name);
  return value && value->is_boolean() && value->get<bool>();
}

// The messenger covers the story while it is anything but closed.
bool ChatShown(const Json* chat) {
  if (!chat) return false;
  const std::string state = Str(*chat, "state");
  return !state.empty() && state != "closed";
}

}  // namespace

std::vector<int> AutoplayPolicy::MoveBoard(const std::vector<int>& cells, const std::string& direction) {
  std::vector<int> out = cells;
  if (out.size() != 16) return out;
  for (int line = 0; line < 4; ++line) {
    // The four cells of the line, from the side the tiles slide toward.
    int index[4];
    for (int k = 0; k < 4; ++k) {
      if (direction == "left")
        index[k] = 4 * line + k;
      else if (direction == "right")
        index[k] = 4 * line + 3 - k;
      else if (direction == "up")
        index[k] = line + 4 * k;
      else
        index[k] = line + 4 * (3 - k);
    }
    std::vector<int> values;
    for (int k = 0; k < 4; ++k)
      if (cells[static_cast<size_t>(index[k])] != 0) values.push_back(cells[static_cast<size_t>(index[k])]);
    std::vector<int> merged;
    for (size_t k = 0; k < values.size(); ++k) {
      if (k + 1 < values.size() && values[k] == values[k + 1]) {
        merged.push_back(values[k] * 2);
        ++k;
      } else {
        merged.push_back(values[k]);
      }
    }
    for (int k = 0; k < 4; ++k)
      out[static_cast<size_t>(index[k])] = static_cast<size_t>(k) < merged.size() ? merged[static_cast<size_t>(k)] : 0;
  }
  return out;
}

std::string AutoplayPolicy::PickBoardMove(const std::vector<int>& cells) {
  std::string best;
  long bestFree = -1;
  for (const char* direction : {"down", "left", "right", "up"}) {
    const std::vector<int> after = MoveBoard(cells, direction);
    if (after == cells) continue;
    const long free = std::count(after.begin(), after.end(), 0);
    if (free > bestFree) {
      bestFree = free;
      best = direction;
    }
  }
  return best.empty() ? "down" : best;
}

AutoplayPolicy::AutoplayPolicy(Settings settings)
    : settings_(std::move(settings)), random_(settings_.randomPicks.value_or(0)) {}

size_t AutoplayPolicy::Pick(const Json& choices, const Json& balances) {
  if (!settings_.randomPicks || !choices.is_array() || choices.empty()) return PickChoice(choices, balances);
  const std::optional<double> coins = Number(balances, "coins");
  std::vector<size_t> affordable;
  for (size_t i = 0; i < choices.size(); ++i)
    if (!coins || Cost(choices[i]) <= *coins) affordable.push_back(i);
  if (affordable.empty()) return PickChoice(choices, balances);
  return affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
}

size_t AutoplayPolicy::PickChoice(const Json& choices, const Json& balances) {
  if (!choices.is_array() || choices.empty()) return 0;
  std::optional<double> coins = Number(balances, "coins");
  if (!coins || Cost(choices[0]) <= *coins) return 0;
  std::optional<size_t> affordable;
  size_t cheapest = 0;
  for (size_t i = 0; i < choices.size(); ++i) {
    double cost = Cost(choices[i]);
    if (cost <= *coins && (!affordable || cost < Cost(choices[*affordable]))) affordable = i;
    if (cost < Cost(choices[cheapest])) cheapest = i;
  }
  // Nothing affordable: the cheapest one, whose refusal the game then shows.
  return affordable.value_or(cheapest);
}

bool AutoplayPolicy::Pending(const std::string& signature, double now) const {
  return signature == pendingSignature_ && now < pendingUntil_;
}

AutoplayPolicy::Step AutoplayPolicy::Act(Step step, const std::string& signature, double now) {
  pendingSignature_ = signature;
  pendingUntil_ = now + settings_.retrySeconds;
  return step;
}

std::string AutoplayPolicy::Describe(const Json& snapshot) const {
  std::string scene = Str(snapshot, "activeScene");
  std::string what = "in scene " + (scene.empty() ? std::string("(none)") : scene);
  const Json* blocked = Get(snapshot, "inputBlocked");
  const int blockers = blocked && blocked->is_number() ? blocked->get<int>() : 0;
  if (const Json* inform = Get(snapshot, "inform")) {
    what += ", an information window (\"" + OneLine(Str(*inform, "text")) + "\")";
    what += Str(*inform, "button").empty() ? " without a button" : " whose button does not close it";
  } else if (const Json* choices = Get(snapshot, "choices"); choices && choices->is_array() && !choices->empty()) {
    what += ", a choice of " + std::to_string(choices->size()) + " options that does not take the tap";
  } else if (const Json* chat = Get(snapshot, "chat"); ChatShown(chat)) {
    what += ", the messenger (" + Str(*chat, "state") + (Flag(*chat, "printing") ? ", printing" : "") + ")";
    const Json* answers = Get(*chat, "answers");
    if (answers && answers->is_array() && !answers->empty())
      what += " with " + std::to_string(answers->size()) + " answers that do not take the tap";
    else if (!Get(*chat, "closeButton") && !Flag(*chat, "offline"))
      what += " that the player cannot close";
  } else if (const Json* dialog = Get(snapshot, "dialog"); DialogShown(dialog)) {
    what += ", the line \"" + DialogLine(*dialog) + "\"";
    what += blockers > 0 ? "" : " that does not advance";
  } else if (scene == settings_.menuScene) {
    what += ", no play button found";
  } else {
    what += ", nothing to tap";
  }
  if (blockers > 0) what += ", input blocked (" + std::to_string(blockers) + ")";
  if (const Json* windows = Get(snapshot, "windows"); windows && windows->is_array() && !windows->empty()) {
    what += ", windows open:";
    for (const Json& w : *windows) what += " " + (w.is_string() ? w.get<std::string>() : w.dump());
  }
  return what;
}

const std::vector<std::string>& AutoplayPolicy::FieldsRead() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> names(std::begin(kWatched), std::end(kWatched));
    names.emplace_back("texts");        // the play button's caption
    names.emplace_back("ads");          // an advertisement to close
    names.emplace_back("rate");         // the rating window to put off
    names.emplace_back("chapterOpen");  // the window between chapters
    return names;
  }();
  return fields;
}

AutoplayPolicy::Step AutoplayPolicy::Next(const Json& snapshot, std::vector<std::string>& transcript) {
  const double now = Number(snapshot, "time").value_or(0);
  const std::string scene = Str(snapshot, "activeScene");
  const Json* story = Get(snapshot, "story");
  // The dialog's count of lines shown starts again with each load of the
  // story scene: a line numbered as the last one printed before a scene of
  // its own is still a new line.
  if (scene != lastScene_) {
    lastScene_ = scene;
    printedShown_.reset();
  }

  // The picture, the sound and the screen messages, as they change.
  auto watch = [&](std::optional<std::string>& last, const Json* value, const char* label) {
    if (!value || !value->is_string() || value->get<std::string>().empty()) {
      last.reset();
      return;
    }
    if (last == value->get<std::string>()) return;
    last = value->get<std::string>();
    transcript.push_back(std::string(label) + ": " + OneLine(*last));
  };
  watch(chapter_, story ? Get(*story, "chapter") : nullptr, "chapter");
  watch(background_, Get(snapshot, "background"), "background");
  const Json* music = Get(snapshot, "music");
  watch(music_, music ? Get(*music, "track") : nullptr, "music");
  watch(header_, Get(snapshot, "header"), "header");
  watch(bar_, Get(snapshot, "blackBar"), "bar");

  const std::string signature = Signature(snapshot);
  if (!started_ || signature != lastSignature_) {
    started_ = true;
    lastSignature_ = signature;
    lastProgress_ = now;
  }
  if (story || (playTapped_ && scene != settings_.menuScene)) storyStarted_ = true;

  const Json* blockedField = Get(snapshot, "inputBlocked");
  const bool blocked = blockedField && blockedField->is_number() && blockedField->get<double>() > 0;

  if (scene == settings_.menuScene) {
    if (storyStarted_) return Step::Finish(0, "back at the main menu");
    // The front-most label showing the play caption; without one, a label
    // of an object named Play.
    std::string path;
    const std::string play = settings_.playText ? Normalised(settings_.playText()) : std::string();
    if (const Json* texts = Get(snapshot, "texts"); texts && texts->is_array()) {
      for (const Json& t : *texts)
        if (!play.empty() && Normalised(Str(t, "text")) == play) path = Str(t, "path");
      for (const Json& t : *texts) {
        if (!path.empty()) break;
        std::string p = Str(t, "path");
        if (p.ends_with("/Play") || p.find("/Play/") != std::string::npos) path = p;
      }
    }
    if (!path.empty() && !Pending(signature, now)) {
      playTapped_ = true;
      return Act(Step::TapPath(path), signature, now);
    }
  }

  // An advertisement lies over everything: wait through its countdown and
  // close it when its close button appears.
  if (const Json* ads = Get(snapshot, "ads")) {
    const Json* showing = Get(*ads, "showing");
    if (showing && showing->is_boolean() && showing->get<bool>()) {
      const std::string close = Str(*ads, "close");
      if (!close.empty() && !Pending(signature, now)) {
        transcript.push_back("ad: closed");
        return Act(Step::TapPath(close), signature, now);
      }
      return Step::Wait();
    }
  }

  // The window between chapters: open the next chapter for a key. Without
  // one the player has to wait for the key timer: leave for the menu.
  const Json* chapter = Get(snapshot, "chapterOpen");
  if (!chapter || !chapter->is_object()) chapterOpenSince_.reset();
  if (chapter && chapter->is_object()) {
    if (!chapterOpenSince_) chapterOpenSince_ = now;
    // Its opening animation takes a moment; a tap before it ends can miss.
    const bool settled = now - *chapterOpenSince_ >= 0.5;
    if (settled && !Flag(*chapter, "closing") && !blocked && !Get(snapshot, "inform") && !Pending(signature, now)) {
      const Json* balances = Get(snapshot, "balances");
      const double keys = balances ? Number(*balances, "keys").value_or(0) : 0;
      if (keys > 0 && !Str(*chapter, "open").empty()) {
        transcript.push_back("chapter open: " + OneLine(Str(*chapter, "text")));
        return Act(Step::TapPath(Str(*chapter, "open")), signature, now);
      }
      if (keys <= 0 && !Str(*chapter, "close").empty()) {
        transcript.push_back("chapter open: no key");
        return Act(Step::TapPath(Str(*chapter, "close")), signature, now);
      }
    }
    return Step::Wait();
  }

  if (const Json* inform = Get(snapshot, "inform")) {
    const std::string text = Str(*inform, "text");
    const std::string soon = settings_.comingSoonText ? Normalised(settings_.comingSoonText()) : std::string();
    if (!soon.empty() && Normalised(text).find(soon) != std::string::npos) return Step::Finish(0, "coming soon");
    if (lastInform_ != text) {
      lastInform_ = text;
      transcript.push_back("inform: " + OneLine(text));
    }
    std::string button = Str(*inform, "button");
    if (!button.empty() && !Pending(signature, now)) return Act(Step::TapText(button), signature, now);
  } else {
    lastInform_.clear();
  }

  // The story asks for a rating: "later" (the request comes again another time).
  if (const Json* rate = Get(snapshot, "rate")) {
    const std::string later = Str(*rate, "later");
    if (!later.empty() && !blocked && !Pending(signature, now)) {
      transcript.push_back("rate: later");
      return Act(Step::TapPath(later), signature, now);
    }
  }

  // The messenger: its new lines go into the transcript; it answers with
  // answer 0 and closes itself when the story hands it the close button (or
  // the partner has gone offline).
  const Json* chat = Get(snapshot, "chat");
  const bool chatShown = ChatShown(chat);
  if (chat && Str(*chat, "page") == "conversation") {
    const Json* messages = Get(*chat, "messages");
    size_t& printed = chatPrinted_[Str(*chat, "chatID")];
    if (messages && messages->is_array()) {
      for (size_t i = printed; i < messages->size(); ++i)
        transcript.push_back("chat [" + Str((*messages)[i], "writer") + "] " + OneLine(Str((*messages)[i], "text")));
      printed = std::max(printed, messages->size());
    }
  }
  const Json* chatAnswers = chat ? Get(*chat, "answers") : nullptr;
  const std::string answersKey = chatShown && chatAnswers ? chatAnswers->dump() : std::string();
  answerSamples_ = answersKey == previousAnswers_ ? answerSamples_ + 1 : 1;
  previousAnswers_ = answersKey;
  if (chatShown && !Get(snapshot, "inform")) {
    if (Str(*chat, "state") == "open" && !blocked && !Pending(signature, now)) {
      const bool answering = chatAnswers && chatAnswers->is_array() && !chatAnswers->empty();
      if (answering && answerSamples_ >= settings_.stableSamples)
        return Act(Step::TapPath(Str((*chatAnswers)[Pick(*chatAnswers, Json())], "path")), signature, now);
      if (!answering && !Flag(*chat, "printing")) {
        if (const Json* close = Get(*chat, "closeButton"); close && close->is_string())
          return Act(Step::TapPath(close->get<std::string>()), signature, now);
        if (const Json* footer = Get(*chat, "footer"); footer && footer->is_string() && Flag(*chat, "offline"))
          return Act(Step::TapPath(footer->get<std::string>()), signature, now);
      }
    }
  }

  // The mini-game window: start the attempt, answer right (the field says
  // which button is), play the board, and continue from the result.
  const Json* minigame = Get(snapshot, "minigame");
  if (minigame) {
    const std::string id = Str(*minigame, "id");
    if (minigameShown_ != id) {
      minigameShown_ = id;
      resultPrinted_ = false;
      transcript.push_back("minigame: " + OneLine(Str(*minigame, "header")) + " (" + Str(*minigame, "mode") + ")");
    }
    const Json* result = Get(*minigame, "result");
    if (result && !resultPrinted_) {
      resultPrinted_ = true;
      transcript.push_back(Flag(*result, "win")
                               ? "minigame: won, " + Amount(Number(*result, "coins").value_or(0)) + " coins"
                               : "minigame: lost");
    }
    if (!result) resultPrinted_ = false;
    const Json* board = Get(*minigame, "board");
    const std::string boardKey = board ? board->dump() : std::string();
    if (boardKey != previousBoard_) {
      previousBoard_ = boardKey;
      boardChangedAt_ = now;
    }
    const Json* buttons = Get(*minigame, "buttons");
    const std::string frameKey = Str(*minigame, "frame") + (buttons ? buttons->dump() : std::string());
    frameSamples_ = frameKey == previousFrame_ ? frameSamples_ + 1 : 1;
    previousFrame_ = frameKey;
    const Json* start = Get(*minigame, "start");
    if (!blocked && !Get(snapshot, "inform") && !Pending(signature, now)) {
      if (result) {
        if (const Json* next = Get(*result, "continue"); next && next->is_string())
          return Act(Step::TapPath(next->get<std::string>()), signature, now);
      } else if (start && Flag(*start, "waiting") && Get(*start, "path")) {
        return Act(Step::TapPath(Str(*start, "path")), signature, now);
      } else if (Flag(*minigame, "started") && board && board->is_array()) {
        // After a move the new tiles come 0.35 s later: wait for them.
        if (now - boardChangedAt_ >= 0.5) {
          std::vector<int> cells;
          for (const Json& v : *board) cells.push_back(v.is_number() ? v.get<int>() : 0);
          return Act(Step::Key(PickBoardMove(cells)), signature, now);
        }
      } else if (Flag(*minigame, "started") && buttons && buttons->is_array() &&
                 frameSamples_ >= settings_.stableSamples) {
        const std::optional<double> right = Number(*minigame, "rightButton");
        for (const Json& button : *buttons)
          if (right && Number(button, "index") == right && Flag(button, "interactable") && Get(button, "path"))
            return Act(Step::TapPath(Str(button, "path")), signature, now);
      }
    }
  }

  // A hidden-object scene: each listed item is tapped at the point the game
  // names (an opaque pixel of it that nothing covers), one flight at a time.
  if (const Json* hidden = Get(snapshot, "hiddenObjects"); hidden && hidden->is_object()) {
    // Items found before this run came into the scene were printed by the
    // run that found them.
    const bool entered = Str(*hidden, "scene") != hiddenScene_;
    if (entered) {
      hiddenScene_ = Str(*hidden, "scene");
      hiddenFound_.clear();
    }
    if (const Json* found = Get(*hidden, "found"); found && found->is_array()) {
      for (const Json& item : *found) {
        std::string name = item.is_string() ? item.get<std::string>() : std::string();
        if (std::find(hiddenFound_.begin(), hiddenFound_.end(), name) != hiddenFound_.end()) continue;
        hiddenFound_.push_back(name);
        if (!entered) transcript.push_back("found: " + OneLine(name));
      }
    }
    const Json* flying = Get(*hidden, "flying");
    const bool inFlight = flying && flying->is_array() && !flying->empty();
    const Json* lines = Get(*hidden, "lines");
    if (!blocked && !inFlight && lines && lines->is_array() && !Pending(signature, now)) {
      for (const Json& line : *lines) {
        const Json* tap = Get(line, "tap");
        if (!tap || !tap->is_array() || tap->size() != 2 || !(*tap)[0].is_number() || !(*tap)[1].is_number()) continue;
        return Act(Step::TapPoint((*tap)[0].get<float>(), (*tap)[1].get<float>(), Str(line, "item")), signature, now);
      }
    }
  }

  // The tutorial: its message goes into the transcript; an overlay is tapped
  // where it lies (the tap reaches its target), a screen anywhere.
  if (const Json* tutorial = Get(snapshot, "tutorial"); tutorial && tutorial->is_object()) {
    const Json* window = Get(*tutorial, "window");
    const std::string text = window && window->is_object() ? Str(*window, "text") : std::string();
    if (!text.empty() && text != tutorialWindow_) transcript.push_back("tutorial: " + OneLine(text));
    tutorialWindow_ = text;
    const Json* screens = Get(*tutorial, "screens");
    const std::string screensKey = screens ? screens->dump() : std::string();
    if (screens && screens->is_array() && !screens->empty() && screensKey != tutorialScreens_)
      transcript.push_back("tutorial screen: " + Str((*screens)[0], "name"));
    tutorialScreens_ = screensKey;
    if (!blocked && !Pending(signature, now)) {
      if (const Json* overlays = Get(*tutorial, "overlays"); overlays && overlays->is_array())
        for (const Json& overlay : *overlays) {
          const Json* tap = Get(overlay, "tap");
          if (!tap || !tap->is_array() || tap->size() != 2 || !(*tap)[0].is_number() || !(*tap)[1].is_number())
            continue;
          return Act(Step::TapPoint((*tap)[0].get<float>(), (*tap)[1].get<float>(), Str(overlay, "path")), signature,
                     now);
        }
      if (screens && screens->is_array() && !screens->empty())
        return Act(Step::TapPath(Str((*screens)[0], "path")), signature, now);
    }
  } else {
    tutorialWindow_.clear();
    tutorialScreens_.clear();
  }

  // Puzzle scenes: each piece is dragged from the point that picks it up to
  // the point where its drop counts (the inventory opened first when they
  // lie in it); the roulette is spun up and stopped at full speed.
  if (const Json* puzzle = Get(snapshot, "puzzle"); puzzle && puzzle->is_object()) {
    const Json* pieces = Get(*puzzle, "pieces");
    const int placed = static_cast<int>(Number(*puzzle, "placed").value_or(0));
    const int total = pieces && pieces->is_array() ? static_cast<int>(pieces->size()) : 0;
    if (total > 0 && placed != puzzlePlaced_) {
      if (puzzlePlaced_ >= 0 && placed > puzzlePlaced_)
        transcript.push_back("puzzle: " + std::to_string(placed) + " of " + std::to_string(total) + " placed");
      puzzlePlaced_ = placed;
    }
    const Json* roulette = Get(*puzzle, "roulette");
    const Json* result = roulette && roulette->is_object() ? Get(*roulette, "result") : nullptr;
    const bool hasResult = result && result->is_number();
    if (hasResult && !rouletteResultPrinted_)
      transcript.push_back("puzzle: the roulette stopped on " + Amount(result->get<double>()));
    rouletteResultPrinted_ = hasResult;
    if (!blocked && !Get(snapshot, "inform") && !Pending(signature, now)) {
      bool dragging = false, waiting = false;
      if (pieces && pieces->is_array())
        for (const Json& piece : *pieces) {
          if (Flag(piece, "dragging")) dragging = true;
          if (!Flag(piece, "placed")) waiting = true;
        }
      const Json* inventory = Get(*puzzle, "inventory");
      // Pieces are picked up once the inventory has finished opening.
      const bool settled = !inventory || !inventory->is_object() || Str(*inventory, "state") == "open" ||
                           Str(*inventory, "state") == "closed";
      if (!dragging && settled && pieces && pieces->is_array())
        for (const Json& piece : *pieces) {
          const Json* grab = Get(piece, "grab");
          const Json* drop = Get(piece, "drop");
          if (Flag(piece, "placed") || !grab || !drop || !grab->is_array() || !drop->is_array() || grab->size() != 2 ||
              drop->size() != 2)
            continue;
          return Act(Step::Drag((*grab)[0].get<float>(), (*grab)[1].get<float>(), (*drop)[0].get<float>(),
                                (*drop)[1].get<float>(), Str(piece, "path")),
                     signature, now);
        }
      if (waiting && !dragging && inventory && inventory->is_object() && Str(*inventory, "state") == "closed")
        if (const Json* openers = Get(*inventory, "openers"); openers && openers->is_array() && !openers->empty())
          return Act(Step::TapPath((*openers)[0].get<std::string>()), signature, now);
      if (roulette && roulette->is_object() && !hasResult) {
        const std::string button = Str(*roulette, "button");
        const bool spinning = Flag(*roulette, "spinning");
        const double speed = Number(*roulette, "speed").value_or(0);
        const double top = Number(*roulette, "topSpeed").value_or(0);
        if (!button.empty() && !Flag(*roulette, "coasting") && (!spinning || speed >= top))
          return Act(Step::TapPath(button), signature, now);
      }
    }
  } else {
    puzzlePlaced_ = -1;
    rouletteResultPrinted_ = false;
  }

  const Json* choices = Get(snapshot, "choices");
  const bool hasChoices = choices && choices->is_array() && !choices->empty();
  const std::string choiceKey = hasChoices ? choices->dump() : std::string();
  choiceSamples_ = choiceKey == previousChoices_ ? choiceSamples_ + 1 : 1;
  previousChoices_ = choiceKey;
  const bool choicesReady = hasChoices && !blocked && choiceSamples_ >= settings_.stableSamples;
  // Printed again only after it went away or ran an animation: a retry of
  // the same tap is not a new event.
  if (!choicesReady) choicesPrinted_ = false;

  const Json* dialog = Get(snapshot, "dialog");
  const bool hasDialog = DialogShown(dialog);
  const std::string dialogKey = hasDialog ? dialog->dump() : std::string();
  dialogSamples_ = dialogKey == previousDialog_ ? dialogSamples_ + 1 : 1;
  previousDialog_ = dialogKey;
  const bool dialogReady = hasDialog && !blocked && dialogSamples_ >= settings_.stableSamples;
  // A line is printed once. With a "shown" number (one per line the game put
  // up) that number says whether it is a new one; without it, a line is new
  // after it went away or ran an animation.
  const std::optional<double> shown = hasDialog ? Number(*dialog, "shown") : std::nullopt;
  if (shown) {
    dialogPrinted_ = shown == printedShown_;
  } else if (!dialogReady) {
    dialogPrinted_ = false;
  }

  if (chatShown || minigame) {
    // The story waits behind the messenger and the mini-game window.
  } else if (hasChoices && !Get(snapshot, "inform")) {
    if (choicesReady) {
      const Json* balances = Get(snapshot, "balances");
      // Picked once per choice: a random pick must not change between the
      // transcript line and the retried tap.
      if (!choicesPrinted_) picked_ = Pick(*choices, balances ? *balances : Json());
      const size_t picked = picked_ < choices->size() ? picked_ : 0;
      const Json& option = (*choices)[picked];
      if (!choicesPrinted_) {
        choicesPrinted_ = true;
        std::string line = "choice:";
        for (size_t i = 0; i < choices->size(); ++i) {
          const double cost = Cost((*choices)[i]);
          line += (i ? " | " : " ") + OneLine(Str((*choices)[i], "text"));
          if (cost > 0) line += " (" + Amount(cost) + " coins)";
        }
        transcript.push_back(line + " -> " + OneLine(Str(option, "text")));
      }
      if (!Pending(signature, now)) {
        std::string path = Str(option, "path");
        return Act(path.empty() ? Step::TapText(Str(option, "text")) : Step::TapPath(path), signature, now);
      }
    }
  } else if (hasDialog && !Get(snapshot, "inform")) {
    if (dialogReady) {
      if (!dialogPrinted_) {
        dialogPrinted_ = true;
        printedShown_ = shown;
        transcript.push_back(DialogLine(*dialog));
      }
      if (!Pending(signature, now)) {
        std::string path = Str(*dialog, "path");
        return Act(path.empty() ? Step::Key("space") : Step::TapPath(path), signature, now);
      }
    }
  }

  // Nothing left to act on and nothing moving: the story has run out.
  const Json* windows = Get(snapshot, "windows");
  const bool windowsOpen = windows && windows->is_array() && !windows->empty();
  if (story && !hasDialog && !hasChoices && !chatShown && !Get(snapshot, "inform") && !windowsOpen && !blocked &&
      now - lastProgress_ >= settings_.quietSeconds)
    return Step::Finish(0, "no step left to run");

  if (now - lastProgress_ >= settings_.stuckSeconds)
    return Step::Finish(kExitStuck,
                        "no progress for " + Amount(settings_.stuckSeconds) + " s of game time " + Describe(snapshot));
  return Step::Wait();
}

}  // namespace Platform
