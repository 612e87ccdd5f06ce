/*
 * Checks the text components through a running engine: each test writes small string tables,
 * builds a label with one component and looks at the label's text after a language switch, a
 * message, a few frames or a change of activity. Scene prepares the tables and the save record,
 * and Label builds the object while it is inactive so that the component wakes up fully
 * configured. The tests differ mainly in when a component reads its string: on being enabled, on a
 * message, or once before the first frame. The last test checks the names registered for
 * reflection.
 */
#include <gtest/gtest.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"
#include "Text/InitText.h"
#include "Text/LocalizableText.h"
#include "Text/ObjectLanguageActivator.h"
#include "Text/TextPrintingAnimator.h"
#include "TextTestSupport.h"

using Platform::GameObject;

namespace {

// The base constructor has already started the engine when these tables are written. No load call
// is made here, yet the first label of a test already reads its English text; SwitchTo is needed
// only for a later change.
struct Scene : TextTest::TextRun {
  Scene() {
    WriteResource("Text/Strings_en", "MENU_PLAY = Play\nMENU_EXIT = Exit\nWAIT = Waiting\n");
    WriteResource("Text/Strings_ru", "MENU_PLAY = Играть\nMENU_EXIT = Выход\nWAIT = Ждём\n");
    WriteResource("Text/Strings_CHLOE_en", "X = x\n");
    WriteResource("Text/Strings_CHLOE_ru", "X = x\n");
    Choose("en", "CHLOE");
  }

  // The player switches language as the options window does.
  void SwitchTo(std::string language) {
    // The load calls take no language, so the record has to be changed first. Labels that are
    // already showing are not touched by any of this.
    Choose(std::move(language), "CHLOE");
    Text::GameStrings::LoadBaseStrings();
    Text::GameStrings::LoadCharacterStrings();
  }
};

// A label object under `parent`, with component C set up by `setup` before
// the object becomes active (as a scene file would).
template <class C, class Setup>
Platform::Text* Label(const char* name, GameObject* parent, Setup setup) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
  // Activation is what makes the components act, so the object stays inactive until setup has
  // given the component its key. Otherwise it would be enabled with no key set.
  go->SetActive(false);
  go->UseRectTransform();
  // The text label goes on before C, so it is already there when C is added and when the object is
  // activated.
  auto* label = go->AddComponent<Platform::Text>();
  setup(*go->AddComponent<C>());
  go->SetActive(true);
  return label;
}

}  // namespace

TEST(LocalizableText, FollowsTheLanguageOnMessageOrWhenEnabledAgain) {
  Scene run;
  GameObject* window = GameObject::Create("Options");
  auto* play = Label<Text::LocalizableText>("Play", window, [](auto& t) { t.SetStringKey("MENU_PLAY"); });
  auto* exit = Label<Text::LocalizableText>("Exit", window, [](auto& t) { t.SetStringKey("MENU_EXIT"); });
  EXPECT_EQ(play->text(), "Play");
  EXPECT_EQ(exit->text(), "Exit");

  run.SwitchTo("ru");
  EXPECT_EQ(play->text(), "Play");  // labels keep their text until told

  // The broadcast goes down from the window to both labels. The window itself has no component
  // with this method, hence the option that allows objects without a receiver.
  window->BroadcastMessage("SetStringFromKey", {}, Platform::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(play->text(), "Играть");
  EXPECT_EQ(exit->text(), "Выход");

  run.SwitchTo("en");
  // Being enabled again makes the component look its key up anew. Only Exit is cycled, so Play
  // keeps the Russian text from the broadcast.
  exit->gameObject()->SetActive(false);
  exit->gameObject()->SetActive(true);
  EXPECT_EQ(exit->text(), "Exit");
  EXPECT_EQ(play->text(), "Играть");
}

TEST(LocalizableText, WithoutALabelItIsReported) {
  Scene run;
  Platform::LogCapture log;
  GameObject* go = GameObject::Create("Bare");
  // This object has no Platform::Text, and the error names it by its scene path, /Bare.
  go->AddComponent<Text::LocalizableText>()->SetStringKey("MENU_PLAY");
  go->SendMessage("SetStringFromKey");
  EXPECT_TRUE(log.Contains("LocalizableText on /Bare: the object has no text label", Platform::LogLevel::Error))
      << log.Dump();
}

TEST(InitText, SetsItsLabelOnceBeforeTheFirstFrame) {
  Scene run;
  GameObject* window = GameObject::Create("Window");
  auto* label = Label<Text::InitText>("Title", window, [](auto& t) { t.SetID("MENU_PLAY"); });
  // Activation alone leaves the label empty; the text arrives with the first frame.
  EXPECT_EQ(label->text(), "");
  run.Frames(1);
  EXPECT_EQ(label->text(), "Play");

  // Neither the message nor enabling the object again makes InitText read its key a second time,
  // unlike LocalizableText.
  run.SwitchTo("ru");
  window->BroadcastMessage("SetStringFromKey", {}, Platform::SendMessageOptions::DontRequireReceiver);
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  run.Frames(1);
  EXPECT_EQ(label->text(), "Play");  // until the object is made again

  auto* again = Label<Text::InitText>("Title2", window, [](auto& t) { t.SetID("MENU_PLAY"); });
  run.Frames(1);
  EXPECT_EQ(again->text(), "Играть");
}

TEST(ObjectLanguageActivator, KeepsOnlyTheCurrentLanguageActive) {
  Scene run;
  // Changing the record is enough here, as the activator compares languages and needs no string
  // table to be loaded.
  run.Choose("ru", "CHLOE");
  auto make = [](const char* name, const char* language) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<Text::ObjectLanguageActivator>()->SetLanguage(language);
    go->SetActive(true);
    return go;
  };
  GameObject* ru = make("Picture_ru", "ru");
  GameObject* en = make("Picture_en", "en");
  EXPECT_TRUE(ru->activeSelf());
  // make ended with SetActive(true), so it is the component that switched its own object off
  // during that call.
  EXPECT_FALSE(en->activeSelf());
  run.Frames(2);
  EXPECT_TRUE(ru->activeSelf());
  EXPECT_FALSE(en->activeSelf());
}

TEST(TextPrintingAnimator, CyclesTheDotsAndRestoresTheText) {
  Scene run;
  auto* label = Label<Text::TextPrintingAnimator>("Waiting", nullptr, [](auto& a) { a.SetKeyID("WAIT"); });
  auto* animator = label->GetComponent<Text::TextPrintingAnimator>();
  // The first dot pattern is there as soon as the object is active, while the label is still fully
  // transparent. The bare text is kept apart in printingString.
  EXPECT_EQ(label->text(), "Waiting  ...");
  EXPECT_EQ(label->alpha(), 0.0f);
  EXPECT_EQ(animator->printingString(), "Waiting");

  // Sampled in the middle of each 0.2 s frame (12 frames of 1/60 s).
  const char* expected[] = {"  .. .", "  . ..", "   ...", "  . ..", "  .. .", "  ..."};
  // Six frames are 0.1 s, the middle of the first 0.2 s pattern. The loop then samples at 0.3,
  // 0.5, 0.7, 0.9, 1.1 and 1.3 s; the cycle has six patterns and lasts 1.2 s, so the last sample
  // is the first pattern again.
  run.Frames(6);
  EXPECT_EQ(label->text(), "Waiting  ...");
  EXPECT_GT(label->alpha(), 0.0f);
  EXPECT_LT(label->alpha(), 1.0f);
  for (const char* frame : expected) {
    run.Frames(12);
    EXPECT_EQ(label->text(), std::string("Waiting") + frame);
  }
  EXPECT_EQ(label->alpha(), 1.0f);

  label->gameObject()->SetActive(false);
  EXPECT_EQ(label->text(), "Waiting");
  run.Frames(30);
  EXPECT_EQ(label->text(), "Waiting");

  // Disabling the component alone stops the dots too.
  label->gameObject()->SetActive(true);
  // 18 frames are 0.3 s, which shows the second pattern: the cycle starts from the beginning when
  // the object is enabled again.
  run.Frames(18);
  EXPECT_EQ(label->text(), "Waiting  .. .");
  animator->SetEnabled(false);
  run.Frames(30);
  EXPECT_EQ(label->text(), "Waiting");
}

// Scene files and messages reach these by name: the spelling is the contract.
TEST(TextComponents, RegisteredFieldsAndMethods) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
  } cases[] = {
      {"LocalizableText", {"stringKey"}, {"SetStringFromKey"}},
      {"InitText", {"ID"}, {}},
      {"ObjectLanguageActivator", {"language"}, {}},
      {"TextPrintingAnimator", {"keyID", "time", "frames"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const Platform::TypeInfo* type = Platform::TypeRegistry::Find(c.type);
    // The checks below dereference the pointer, so a type that is not registered has to end the
    // test here.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->CanCreate());
    for (const char* field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method : c.methods) EXPECT_NE(type->FindMethod(method), nullptr) << method;
  }
}
