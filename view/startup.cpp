#include "view/startup.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "view/board_view.h"
#include "view/mouse.h"
#include "view/panel.h"
#include "view/screen_state.h"
#include "texts/texts.h"

void StartScreen() {
  GridColour = 8;
  BoardColour = 7;
  TextColour = 8;
  WhiteStoneColour = 15;
  BlackStoneColour = 8;
  LightEdgeColour = 15;
  DarkEdgeColour = 8;
  FaceColour = 7;
  for (std::string& line : PromptLines) line.clear();
  ScreenMarks.count = 0;
  ScreenGrid.cells.fill(nullptr);
  ScreenGridmax = 9;
  StartGraphics();
  InitMouse();
}

void StartGraphics() {
  if (RegisterBGIdriver(&EgaVgaDriver) < 0) ConsoleWriteLine("kut, het is fout");
  if (RegisterBGIfont(&SansSerifStrokedFont) < 0) ConsoleWriteLine("kut, het is fout");
  if (RegisterBGIfont(&SmallStrokedFont) < 0) ConsoleWriteLine("kut, fout");
  int driver = 0;
  int mode = 0;
  InitGraph(driver, mode, "");
  ClearDevice();
}

// Empty-point images in the order they are taken: corners clockwise from the top left,
// the centre, a plain point, then the four edges.
void ShowFirstScreen() {
  HideCursor();
  DrawScreen(ScreenGrid, ScreenMarks, 0, false);
  const int g = ScreenGridmax;
  SaveBlankPoint(-g, -g, BlankPointImages[TopLeftCorner]);
  SaveBlankPoint(g, -g, BlankPointImages[TopRightCorner]);
  SaveBlankPoint(g, g, BlankPointImages[BottomRightCorner]);
  SaveBlankPoint(-g, g, BlankPointImages[BottomLeftCorner]);
  SaveBlankPoint(0, 0, BlankPointImages[StarPoint]);
  SaveBlankPoint(1, 1, BlankPointImages[PlainPoint]);
  SaveBlankPoint(-g, 0, BlankPointImages[LeftEdge]);
  SaveBlankPoint(g, 0, BlankPointImages[RightEdge]);
  SaveBlankPoint(0, -g, BlankPointImages[TopEdge]);
  SaveBlankPoint(0, g, BlankPointImages[BottomEdge]);
  for (std::size_t entry = Caption::Title; entry <= Caption::Author; ++entry) ShowPrompt(CaptionTexts[entry]);
  ShowCursor();
}

void EndScreen() {
  CloseGraph();
  RestoreCrtMode();
  ConsoleClear();
  ConsoleWriteLine(CaptionTexts[Caption::Motto]);
  ConsoleWriteLine(CaptionTexts[Caption::MottoAuthor]);
  ConsoleWriteLine("");
  ConsoleWriteLine(CaptionTexts[Caption::FarewellTitle]);
  ConsoleWriteLine(CaptionTexts[Caption::FarewellAuthor]);
  ConsoleWriteLine("");
  ConsoleWriteLine(CaptionTexts[Caption::NiceDay]);
}
