/*
 * Plays the 2048 board through its own click, drag and key entry points and checks where the tiles
 * end up. The fixture builds a board of 16 cells and an inactive tile template, and each test puts
 * tiles straight into cells, makes a move and reads the values back. A move has two stages: slides
 * and merges finish within 0.25 s, and new tiles arrive at 0.35 s through a delayed call named
 * "Add". Tests that look at the slide alone cancel that call before they set up the next position.
 * Reports of a new largest tile and of a loss are gathered by listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Presentation/StoryUiFixture.h"
#include "Minigames/MG2048.h"
#include "Minigames/NumberController.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Text.h"

using Minigames::MG2048;
using Minigames::NumberController;
using Row = std::vector<int>;

namespace {

struct MG2048Test : StoryUi::Fixture {
  MG2048Test() {
    auto* canvas = Canvas("Canvas");
    auto* tileObject = Rect("Tile", canvas, {0, 0}, {200, 200}, false);
    tileObject->AddComponent<Platform::Text>();
    auto* prefab = tileObject->AddComponent<NumberController>();
    auto* boardObject = Rect("Board", canvas, {540, 960}, {880, 880});
    board = boardObject->AddComponent<MG2048>();
    board->prefabNumberController = prefab;
    // Cells run row by row from the top left: cell 0 is at (110, 770), cell 3 at (770, 770) and
    // cell 15 at (770, 110), with y growing upward.
    for (int i = 0; i < 16; ++i)
      Rect("Cell" + std::to_string(i), boardObject, {110.0f + 220 * (i % 4), 770.0f - 220 * (i / 4)}, {200, 200});
    board->numberColors = {Platform::Color(1, 0, 0), Platform::Color(0, 1, 0), Platform::Color(0, 0, 1)};
    board->stepReported.Add([this](int v) { reports.push_back(v); });
    board->lossReported.Add([this] { ++losses; });
  }

  // Copies the template into a cell by hand, bypassing the board's own adding, so nothing is
  // reported for it. The cell must be empty, as this is not checked.
  void Put(int cell, int value) {
    auto* tile = Platform::Instantiate(*board->prefabNumberController.get(),
                                       board->gameObject()->GetChild(static_cast<size_t>(cell))->transform(), false);
    tile->gameObject()->SetActive(true);
    tile->number = value;
    tile->SetMG2048(board);
  }
  // Values go in cell order and 0 leaves a cell empty. A short list leaves the remaining cells
  // empty too.
  void PutAll(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i]) Put(static_cast<int>(i), values[i]);
  }
  // One row's values, or one column's (top to bottom).
  Row RowOf(int r) const {
    auto v = board->Values();
    return {v[r * 4], v[r * 4 + 1], v[r * 4 + 2], v[r * 4 + 3]};
  }
  Row ColumnOf(int c) const {
    auto v = board->Values();
    return {v[c], v[c + 4], v[c + 8], v[c + 12]};
  }
  int Tiles() const {
    int n = 0;
    for (int v : board->Values()) n += v != 0;
    return n;
  }
  // Slides and merges are over; new tiles come at 0.35 s.
  void AfterSlide() { Seconds(0.25f); }
  // Meant to follow AfterSlide: 0.25 + 0.2 = 0.45 s, past the arrival of the new tiles.
  void AfterAdd() { Seconds(0.2f); }

  MG2048* board = nullptr;
  std::vector<int> reports;
  int losses = 0;
};

}  // namespace

// Pairs are formed from the left edge and a merged tile is done for that move. So 2 2 2 2 becomes
// 4 4 and not 8, and 4 2 2 becomes 4 4.
TEST_F(MG2048Test, LeftMovesSlideAndMergeEachTileOnce) {
  struct Case {
    Row before, after;
  };
  const std::vector<Case> cases = {
      {{2, 2, 2, 0}, {4, 2, 0, 0}}, {{2, 0, 2, 2}, {4, 2, 0, 0}}, {{4, 2, 2, 0}, {4, 4, 0, 0}},
      {{2, 2, 2, 2}, {4, 4, 0, 0}}, {{0, 0, 0, 2}, {2, 0, 0, 0}}, {{2, 4, 8, 16}, {2, 4, 8, 16}},
      {{0, 4, 0, 4}, {8, 0, 0, 0}}, {{8, 0, 4, 4}, {8, 8, 0, 0}},
  };
  for (const auto& c : cases) {
    board->Reset();
    Frames(1);
    for (int i = 0; i < 4; ++i)
      if (c.before[static_cast<size_t>(i)]) Put(4 + i, c.before[static_cast<size_t>(i)]);
    board->OnLeftClick();
    AfterSlide();
    EXPECT_EQ(RowOf(1), c.after) << "row " << ::testing::PrintToString(c.before);
    // Counts the whole board, so a leftover of a merge or a tile that strayed into another row
    // would show up.
    EXPECT_EQ(Tiles(), std::count_if(c.after.begin(), c.after.end(), [](int v) { return v; }));
    // The move has already scheduled new tiles. Left pending, they would drop into the next case's
    // board.
    board->CancelInvoke("Add");
  }
}

TEST_F(MG2048Test, EveryDirectionSlidesTowardItsLeadingCell) {
  PutAll({2, 2, 2, 0});  // row 0
  board->OnRightClick();
  AfterSlide();
  EXPECT_EQ(RowOf(0), (Row{0, 0, 2, 4}));
  board->CancelInvoke("Add");

  board->Reset();
  Frames(1);
  PutAll({2, 0, 0, 0, 2, 0, 0, 0, 4});  // column 0: 2, 2, 4, empty
  board->OnDownClick();
  AfterSlide();
  // The two 2s become a 4 next to the 4 that was there. The pair stays apart, because a tile fresh
  // from a merge does not merge again in the same move.
  EXPECT_EQ(ColumnOf(0), (Row{0, 0, 4, 4}));
  board->CancelInvoke("Add");

  board->Reset();
  Frames(1);
  PutAll({0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 8});  // column 1: empty, empty, 8, 8
  board->OnUpClick();
  AfterSlide();
  EXPECT_EQ(ColumnOf(1), (Row{16, 0, 0, 0}));
  // The label follows the doubled value once the slide is over.
  EXPECT_EQ(board->TileAt(1)->text()->text(), "16");
}

// The largest value starts at 2. Both rows merge into 4, but the second 4 is no longer larger than
// the record, so a single report is made; tiles placed by hand make none.
TEST_F(MG2048Test, OnlyANewLargestTileIsReported) {
  PutAll({2, 2, 0, 0, 2, 2});
  board->OnLeftClick();  // two merges into 4: the first reports 4
  AfterSlide();
  EXPECT_EQ(reports, (std::vector<int>{4}));
  board->CancelInvoke("Add");
  board->OnUpClick();  // 4 over 4 makes 8
  AfterSlide();
  EXPECT_EQ(reports, (std::vector<int>{4, 8}));
  EXPECT_EQ(board->winsNumber, 8);
  board->Reset();
  EXPECT_EQ(board->winsNumber, 2);
}

// The tile is already in the left corner, so the move changes nothing. The count stays at 1 until
// the delayed step and then rises to 3, wherever the two new tiles land.
TEST_F(MG2048Test, AMoveAddsTwoTilesEvenWhenNothingMoved) {
  PutAll({2});
  board->OnLeftClick();
  AfterSlide();
  EXPECT_EQ(Tiles(), 1);
  AfterAdd();
  EXPECT_EQ(Tiles(), 3);
  EXPECT_EQ(board->Values()[0], 2);
  for (int cell = 1; cell < 16; ++cell) {
    if (auto* tile = board->TileAt(cell)) {
      EXPECT_EQ(tile->number, 2);  // the template's value
    }
  }
}

TEST_F(MG2048Test, TheLastFreeCellTakesOneTileAndAFullBoardIsALoss) {
  // Alternating values: no merge anywhere, one free cell at 15.
  std::vector<int> values;
  // A chessboard of 2s and 4s: equal values never touch. Cell 15 would be a 2 in the pattern,
  // which is also what a new tile holds, so the filled board has no merge either.
  for (int i = 0; i < 15; ++i) values.push_back(((i / 4 + i % 4) % 2) ? 4 : 2);
  PutAll(values);
  board->OnLeftClick();
  AfterSlide();
  AfterAdd();
  EXPECT_EQ(Tiles(), 16);
  EXPECT_EQ(board->Values()[15], 2);
  // Filling the last cell is not yet a loss, even though only one of the two new tiles found room.
  // The loss comes when a later move finds no free cell at all.
  EXPECT_EQ(losses, 0);
  board->OnLeftClick();  // full: the next "Add" is the loss, whatever merges remain
  AfterSlide();
  AfterAdd();
  EXPECT_EQ(losses, 1);
}

// Cell 5 is in the second row and second column, so each direction ends in a cell of its own: 1
// up, 4 left, 7 right, 13 down, and 5 when the drag is ignored.
TEST_F(MG2048Test, TheFirstDragStepChoosesTheMove) {
  struct Case {
    Platform::Vector2 delta;
    int cell;  // where the tile from cell 5 ends
  };
  const std::vector<Case> cases = {
      {{4, -3}, 5},  // under the threshold: ignored
      {{6, 6}, 1},   // a tie counts as vertical; y grows upward
      {{-9, 2}, 4}, {{9, -2}, 7}, {{1, -7}, 13},
  };
  for (const auto& c : cases) {
    board->Reset();
    Frames(1);
    Put(5, 2);
    Platform::PointerEventData data;
    data.delta = c.delta;
    board->OnBeginDrag(data);
    AfterSlide();
    EXPECT_EQ(board->Values()[static_cast<size_t>(c.cell)], 2) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(Tiles(), 1);
    board->CancelInvoke("Add");
  }
}

TEST_F(MG2048Test, ArrowKeysMoveTheBoardOnlyWhereADragWouldReachIt) {
  board->gameObject()->AddComponent<Platform::Image>();  // what drags land on
  auto* cover = Rect("StartPanel", Canvas("Over", 5), {540, 960}, {1080, 1920});
  cover->AddComponent<Platform::Image>();
  Put(0, 2);
  Platform::KeyInput::Get().Press("right");
  Frames(1);
  AfterSlide();
  EXPECT_EQ(RowOf(0), (Row{2, 0, 0, 0})) << "covered: no move, no new tiles";
  EXPECT_EQ(Tiles(), 1);
  // Same key and same board as before; with the cover off, the tile now moves, so the cover was
  // what held it back.
  cover->SetActive(false);
  Platform::KeyInput::Get().Press("right");
  Frames(1);
  AfterSlide();
  EXPECT_EQ(RowOf(0), (Row{0, 0, 0, 2}));
}

// A value between two powers takes the colour of the higher one: 3 is coloured as 4 and 5 as 8.
// The first colour belongs to 2.
TEST_F(MG2048Test, ColoursGoByThePowerOfTwoAtOrAboveTheValue) {
  const std::vector<std::pair<int, Platform::Color>> cases = {
      {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, 1, 0}}, {5, {0, 0, 1}}, {8, {0, 0, 1}}};
  for (const auto& [value, colour] : cases) EXPECT_EQ(board->GetColor(value), colour) << value;
}
