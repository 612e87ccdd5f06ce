/*
 * Runs small trees of story steps and checks how they run, wait, finish, save their place and step
 * back. Typically a test builds a tree with Step and Probe, calls Execute on its top step, lets
 * frames pass where something waits, and compares the journal, to which a probe adds its name when
 * it runs. A waiting probe stays in progress until it is finished or switched off, and the
 * sequence above it moves on when it next polls. The journal and the save path live outside the
 * fixture, so some tests clear them first.
 */
#include <gtest/gtest.h>

#include "GameLogic/ActionChildrenSequence.h"
#include "GameLogic/ActionDelay.h"
#include "GameLogic/ActionExecuteSequence.h"
#include "GameLogic/ActionRandomDelay.h"
#include "GameLogic/ActionSequence.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Time/Time.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  StoryRun run;
};

// Probes that do not wait finish inside Execute, so a single call runs the tree depth first. An
// index counts direct children only: Root holds A, Inner and D and ends at 2, Inner holds B and
// Deeper and ends at 1.
TEST_F(SequenceTest, StepsThatFinishInsideExecuteRunWithinTheCallAtAnyDepth) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  Probe("A", root->gameObject());
  auto* inner = Step<ActionSequence>("Inner", root->gameObject());
  Probe("B", inner->gameObject());
  auto* deeper = Step<ActionSequence>("Deeper", inner->gameObject());
  Probe("C", deeper->gameObject());
  Probe("D", root->gameObject());

  root->Execute();

  EXPECT_EQ(JournalText(), "A B C D");
  EXPECT_FALSE(root->IsExecuting());
  EXPECT_EQ(root->currentActionIndex, 2);
  EXPECT_EQ(inner->currentActionIndex, 1);
}

// A sequence with nothing to run must not stay in progress, or its parent would wait forever.
// Disabled components and inactive objects are no steps, so the index keeps its starting value of
// -1.
TEST_F(SequenceTest, EmptyOrAllDisabledSequencesFinishInsideExecute) {
  auto* empty = Step<ActionSequence>("Empty", nullptr);
  auto* disabled = Step<ActionSequence>("Disabled", nullptr);
  Probe("Off", disabled->gameObject())->SetEnabled(false);
  Probe("Hidden", disabled->gameObject())->gameObject()->SetActive(false);

  empty->Execute();
  disabled->Execute();

  EXPECT_FALSE(empty->IsExecuting());
  EXPECT_FALSE(disabled->IsExecuting());
  EXPECT_EQ(JournalText(), "");
  EXPECT_EQ(disabled->currentActionIndex, -1);
}

TEST_F(SequenceTest, WaitsForAStepPollingItOncePerFrame) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  StoryProbe* wait = Probe("Wait", root->gameObject(), true);
  Probe("A", root->gameObject());
  Probe("B", root->gameObject());

  root->Execute();
  EXPECT_EQ(wait->polls, 1);  // right after Execute
  run.Frames(5);
  EXPECT_EQ(wait->polls, 6);
  EXPECT_EQ(JournalText(), "Wait");

  // Finished between frames: the next poll moves on, and the steps that
  // finish at once all run in that same frame.
  wait->Finish();
  const int64_t frame = Platform::Time::frameCount();
  run.Frames(1);
  EXPECT_EQ(Platform::Time::frameCount(), frame + 1);
  EXPECT_EQ(JournalText(), "Wait A B");
  EXPECT_FALSE(root->IsExecuting());
}

// A step switched off while running must release its sequence, or the story would stop there. Both
// ways clear the executing state and the parent link at once; one frame later Next has run.
TEST_F(SequenceTest, AStepDisabledWhileRunningCountsAsFinished) {
  for (bool deactivateObject : {false, true}) {
    SCOPED_TRACE(deactivateObject ? "object deactivated" : "component disabled");
    Journal().clear();
    auto* root = Step<ActionSequence>("Root", nullptr);
    StoryProbe* wait = Probe("Wait", root->gameObject(), true);
    Probe("Next", root->gameObject());
    root->Execute();
    EXPECT_EQ(wait->Parent(), root);

    if (deactivateObject)
      wait->gameObject()->SetActive(false);
    else
      wait->SetEnabled(false);
    EXPECT_FALSE(wait->IsExecuting());
    EXPECT_EQ(wait->Parent(), nullptr);

    run.Frames(1);
    EXPECT_EQ(JournalText(), "Wait Next");
    EXPECT_FALSE(root->IsExecuting());
  }
}

// Being listed and being able to run are checked at different times. B is enabled when the list is
// found and keeps its place, but is disabled at its turn, so C runs as index 2.
TEST_F(SequenceTest, AStepDisabledAfterTheListWasFoundIsPassedOver) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  Probe("A", root->gameObject());
  StoryProbe* b = Probe("B", root->gameObject());
  StoryProbe* c = Probe("C", root->gameObject(), true);
  ASSERT_EQ(root->GetActionsTree().size(), 3u);  // the list is found now

  b->SetEnabled(false);
  root->Execute();

  EXPECT_EQ(JournalText(), "A C");
  // The index names the step that runs, not the number of steps run.
  EXPECT_EQ(root->CurrentAction(), c);
  EXPECT_EQ(root->currentActionIndex, 2);

  // Enabling it later does not bring it back into this run.
  b->SetEnabled(true);
  c->Finish();
  run.Frames(1);
  EXPECT_EQ(JournalText(), "A C");
}

// The first call that needs the list builds it, here GetActionsTree. Late is disabled then and
// Added does not exist yet, so neither joins, though both are enabled when Execute runs.
TEST_F(SequenceTest, TheStepListIsFixedAtFirstUse) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  Probe("A", root->gameObject());
  StoryProbe* late = Probe("Late", root->gameObject());
  late->SetEnabled(false);
  ASSERT_EQ(root->GetActionsTree().size(), 1u);
  late->SetEnabled(true);
  Probe("Added", root->gameObject());
  root->Execute();
  EXPECT_EQ(JournalText(), "A");
}

// The index outlives a finished run, so a second Execute has nothing left to do. ResetSaveIndex
// sets it to -1 and goes on into the current step: Root stands at Inner, so Inner is reset too and
// B runs again.
TEST_F(SequenceTest, RunningAgainResumesAfterTheLastStepUntilReset) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  Probe("A", root->gameObject());
  auto* inner = Step<ActionSequence>("Inner", root->gameObject());
  Probe("B", inner->gameObject());
  auto* earlier = Step<ActionSequence>("Earlier", nullptr);
  Probe("E", earlier->gameObject());

  root->Execute();
  root->Execute();  // at its end: finishes at once
  EXPECT_EQ(JournalText(), "A B");
  EXPECT_FALSE(root->IsExecuting());

  root->ResetSaveIndex();
  EXPECT_EQ(root->currentActionIndex, -1);
  EXPECT_EQ(inner->currentActionIndex, -1);  // on the chain of current steps
  root->Execute();
  EXPECT_EQ(JournalText(), "A B A B");
}

// Containers are replaced by the steps they hold. D is reached through Group, because a children
// sequence finds its steps one level further down.
TEST_F(SequenceTest, GetActionsTreeListsThePlainStepsInExecutionOrder) {
  auto* root = Step<ActionSequence>("Root", nullptr);
  StoryProbe* a = Probe("A", root->gameObject());
  auto* inner = Step<ActionSequence>("Inner", root->gameObject());
  StoryProbe* b = Probe("B", inner->gameObject());
  StoryProbe* c = Probe("C", root->gameObject());
  auto* children = Step<ActionChildrenSequence>("Children", root->gameObject());
  auto* group = Node("Group", children->gameObject());
  StoryProbe* d = Probe("D", group);

  EXPECT_EQ(root->GetActionsTree(), (std::vector<Action*>{a, b, c, d}));
}

// Order goes by child object first, then by step within it. An inactive child takes its whole
// group out, so deactivating Off is enough to keep Skipped from running.
TEST_F(SequenceTest, ChildrenSequenceRunsTheStepsOfItsGrandchildren) {
  auto* seq = Step<ActionChildrenSequence>("Seq", nullptr);
  auto* first = Node("First", seq->gameObject());
  Probe("A", first);
  Probe("B", first);
  auto* off = Node("Off", seq->gameObject());
  Probe("Skipped", off);
  off->SetActive(false);
  auto* second = Node("Second", seq->gameObject());
  Probe("C", second);
  // Steps on the child objects themselves are not part of it.
  first->AddComponent<StoryProbe>();

  seq->Execute();
  EXPECT_EQ(JournalText(), "A B C");
}

TEST_F(SequenceTest, ExecuteSequenceRunsTheReferencedSequenceAndWaitsForIt) {
  auto* elsewhere = Step<ActionSequence>("Elsewhere", nullptr);
  StoryProbe* wait = Probe("Wait", elsewhere->gameObject(), true);
  auto* root = Step<ActionSequence>("Root", nullptr);
  auto* exec = Step<ActionExecuteSequence>("Exec", root->gameObject());
  exec->action = elsewhere;
  Probe("After", root->gameObject());

  root->Execute();
  EXPECT_TRUE(exec->IsExecuting());
  run.Frames(3);
  EXPECT_EQ(JournalText(), "Wait");

  wait->Finish();
  run.Frames(2);
  EXPECT_EQ(JournalText(), "Wait After");

  // Not part of the save path: the path ends at the executing step.
  Action::SavePath().clear();
  // Root finished with its index at After, so it is set back to Exec by hand. Root then writes 0
  // and Exec adds nothing for Elsewhere.
  root->currentActionIndex = 0;
  root->SetSaveIndex();
  EXPECT_EQ(Action::SavePath(), (std::vector<int32_t>{0}));
}

// A missing reference must not halt the story: the step logs its object path and finishes inside
// Execute, so After runs in the same call.
TEST_F(SequenceTest, ExecuteSequenceWithoutAReferenceGoesOnWithAnError) {
  Platform::LogCapture log;
  auto* root = Step<ActionSequence>("Root", nullptr);
  Step<ActionExecuteSequence>("Exec", root->gameObject());
  Probe("After", root->gameObject());
  root->Execute();
  EXPECT_EQ(JournalText(), "After");
  EXPECT_TRUE(log.Contains("/Root/Exec", Platform::LogLevel::Error));
}

// The cases fit frames of 1/60 second times the time scale. A delay of 0.5 needs 30 frames at
// scale 1 and still runs after 29; at scale 2 it needs 15. Zero and negative delays end inside
// Execute.
TEST_F(SequenceTest, DelayFinishesWhenTheSummedFrameTimesReachIt) {
  struct Case {
    float delay;
    float timeScale;
    int framesBefore;  // frames that pass with the delay still running
  };
  for (const Case& c : {Case{0, 1, 0}, Case{-1, 1, 0}, Case{0.5f, 1, 29}, Case{1, 1, 59}, Case{0.5f, 2, 14}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " scale " << c.timeScale);
    Platform::Time::SetTimeScale(c.timeScale);
    auto* delay = Step<ActionDelay>("Delay", nullptr);
    delay->delay = c.delay;
    delay->Execute();
    if (c.framesBefore == 0) {
      EXPECT_FALSE(delay->IsExecuting());
      continue;
    }
    run.Frames(c.framesBefore);
    EXPECT_TRUE(delay->IsExecuting());
    run.Frames(1);
    EXPECT_FALSE(delay->IsExecuting());
  }
}

TEST_F(SequenceTest, DelayNeverFinishesWhileTimeStands) {
  Platform::Time::SetTimeScale(0);
  auto* delay = Step<ActionDelay>("Delay", nullptr);
  delay->delay = 0.1f;
  delay->Execute();
  run.Frames(120);
  EXPECT_TRUE(delay->IsExecuting());
}

// A draw between 0.5 and 1.0 seconds takes 30 to 60 frames. Running the same component 20 times
// also shows that time counted in one run is not carried into the next.
TEST_F(SequenceTest, RandomDelayDrawsBetweenItsBoundsInEitherOrder) {
  auto* delay = Step<ActionRandomDelay>("Delay", nullptr);
  delay->delay = 1.0f;
  delay->maxDelay = 0.5f;  // below delay
  for (int i = 0; i < 20; ++i) {
    delay->Execute();
    int frames = 0;
    // The cap of 200 ends the loop if the delay never finishes, so the check against 60 fails
    // instead of the test hanging.
    while (delay->IsExecuting() && frames < 200) {
      run.Frames(1);
      ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 60);
  }
}

// The innermost running sequence: through nested sequences, not through a
// splitter.
TEST_F(SequenceTest, GetLastSequenceDescendsThroughCurrentSequencesOnly) {
  auto* chapter = Step<ActionSequence>("Chapter", nullptr);
  auto* outer = Step<ActionSequence>("Outer", chapter->gameObject());
  auto* inner = Step<ActionSequence>("Inner", outer->gameObject());
  // The splitter is Inner's current step but not a sequence, so the descent ends at Inner; Branch
  // has to be asked directly.
  auto* split = Step<ActionTriggerSplitter>("Split", inner->gameObject());
  auto* branch = Step<ActionSequence>("Branch", split->gameObject());
  split->actions = {branch};
  Probe("Wait", branch->gameObject(), true);

  chapter->Execute();
  EXPECT_EQ(chapter->GetLastSequence(), inner);
  EXPECT_EQ(branch->GetLastSequence(), branch);
}

// Stepping back. Trees are "Chapter > ..." with D* dialog lines that wait for
// a tap and plain steps between them.
class PreviousStepTest : public SequenceTest {
 protected:
  // The base fixture is constructed first, so run already exists when this initializer builds the
  // chapter.
  Chapter* chapter = Step<Chapter>("Chapter", nullptr);
};

// The fourth argument marks a probe as a dialog line, which stepping back looks for. From D2 the
// search passes over Plain and runs D1 within the call; Plain runs again on the way forward.
TEST_F(PreviousStepTest, GoesBackToTheDialogBeforeTheCurrentOne) {
  auto* scene = Step<ActionSequence>("Scene", chapter->gameObject());
  StoryProbe* d1 = Probe("D1", scene->gameObject(), true, true);
  Probe("Plain", scene->gameObject());
  StoryProbe* d2 = Probe("D2", scene->gameObject(), true, true);
  chapter->Execute();
  d1->Finish();
  run.Frames(1);
  ASSERT_EQ(JournalText(), "D1 Plain D2");
  // What the step-back control shows agrees with what stepping back does.
  EXPECT_TRUE(chapter->GetLastSequence()->HasPreviousStep());

  chapter->GetLastSequence()->PreviousStep();
  EXPECT_EQ(JournalText(), "D1 Plain D2 D1");
  EXPECT_EQ(scene->CurrentAction(), d1);
  EXPECT_FALSE(chapter->GetLastSequence()->HasPreviousStep()) << "D1 is the first line of its block";

  d1->Finish();
  run.Frames(1);
  EXPECT_EQ(JournalText(), "D1 Plain D2 D1 Plain D2");
  EXPECT_TRUE(d2->IsExecuting());
}

// Inner has only Plain before D2, so the search goes on in Outer and finds D1. Inner must be
// rewound too: a sequence resumes after its last step, so otherwise Plain and D2 would not run
// again.
TEST_F(PreviousStepTest, SearchesOutwardsAndReplaysTheSequencesItLeft) {
  auto* outer = Step<ActionSequence>("Outer", chapter->gameObject());
  StoryProbe* d1 = Probe("D1", outer->gameObject(), true, true);
  auto* inner = Step<ActionSequence>("Inner", outer->gameObject());
  Probe("Plain", inner->gameObject());
  StoryProbe* d2 = Probe("D2", inner->gameObject(), true, true);
  chapter->Execute();
  d1->Finish();
  run.Frames(1);
  ASSERT_EQ(JournalText(), "D1 Plain D2");
  ASSERT_EQ(chapter->GetLastSequence(), inner);
  EXPECT_TRUE(inner->HasPreviousStep());
  EXPECT_EQ(JournalText(), "D1 Plain D2") << "asking changes nothing";

  inner->PreviousStep();
  EXPECT_EQ(JournalText(), "D1 Plain D2 D1");

  d1->Finish();
  run.Frames(1);
  EXPECT_EQ(JournalText(), "D1 Plain D2 D1 Plain D2");
  d2->Finish();
  run.Frames(3);
  EXPECT_FALSE(chapter->IsExecuting());
}

// Without an earlier dialog, PreviousStep must leave the journal, the index and the waiting line
// alone. Finishing that line afterwards shows the run is intact, because End follows.
TEST_F(SequenceTest, PreviousStepWithNoEarlierDialogRestartsNothingAndTheStoryGoesOn) {
  struct Case {
    const char* name;
    std::function<StoryProbe*(Chapter*)> build;  // returns the waiting line
  };
  const Case cases[] = {
      {"the chapter itself",
       [](Chapter* c) {
         Probe("Plain", c->gameObject());
         return Probe("D", c->gameObject(), true, true);
       }},
      {"a sequence directly in the chapter",
       [](Chapter* c) {
         // D0 is an earlier dialog line, but it belongs to the chapter itself, and the search
         // outwards from S does not offer it.
         Probe("D0", c->gameObject(), false, true);
         auto* s = Step<ActionSequence>("S", c->gameObject());
         Probe("Plain", s->gameObject());
         return Probe("D", s->gameObject(), true, true);
       }},
      {"two sequences deep",
       [](Chapter* c) {
         auto* p = Step<ActionSequence>("P", c->gameObject());
         Probe("Plain", p->gameObject());
         auto* i = Step<ActionSequence>("I", p->gameObject());
         Probe("Plain2", i->gameObject());
         return Probe("D", i->gameObject(), true, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoryRun fresh;
    Chapter* ch = Step<Chapter>("Chapter", nullptr);
    StoryProbe* line = c.build(ch);
    Probe("End", ch->gameObject());
    ch->Execute();
    const std::string before = JournalText();
    ActionSequence* last = ch->GetLastSequence();
    const int index = last->currentActionIndex;
    EXPECT_FALSE(last->HasPreviousStep());

    last->PreviousStep();
    EXPECT_EQ(JournalText(), before);
    EXPECT_EQ(last->currentActionIndex, index);

    line->Finish();
    fresh.Frames(3);
    EXPECT_EQ(JournalText(), before + " End");
    EXPECT_FALSE(ch->IsExecuting());
  }
}

// The id joins the chapter, parent and step names with the sibling index of the parent, so two
// steps on one object share it. Without a manager the chapter part is empty, hence the leading
// underscore. It follows the tree as it stands: moving Parent to the front turns 1 into 0.
TEST_F(SequenceTest, HashIdNamesChapterParentStepAndTheParentsPlace) {
  auto* holder = Node("Holder", nullptr);
  Node("Before", holder);
  auto* parent = Node("Parent", holder);
  auto* a = Step<StoryProbe>("Step", parent);
  auto* b = a->gameObject()->AddComponent<StoryProbe>();

  EXPECT_EQ(a->GetHashId(), "_Parent_Step_1");  // no chapter manager here
  EXPECT_EQ(a->GetHashId(), b->GetHashId());

  parent->transform()->SetSiblingIndex(0);
  EXPECT_EQ(a->GetHashId(), "_Parent_Step_0");
  a->gameObject()->SetName("Renamed");
  EXPECT_EQ(a->GetHashId(), "_Parent_Renamed_0");
}

}  // namespace
