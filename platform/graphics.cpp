#include "platform/graphics.h"

// Placeholder until the graphics services land.
struct GraphicsDriver {};
struct StrokedFont {};
const GraphicsDriver EgaVgaDriver{};
const StrokedFont SansSerifStrokedFont{};
const StrokedFont SmallStrokedFont{};

int RegisterBGIdriver(const GraphicsDriver*) { return 0; }
int RegisterBGIfont(const StrokedFont*) { return 0; }
void InitGraph(int&, int&, const std::string&) {}
void CloseGraph() {}
void RestoreCrtMode() {}
bool GraphicsActive() { return false; }
void ClearDevice() {}
void SetBkColor(int) {}
int GetBkColor() { return 0; }
void SetColor(int) {}
void SetFillStyle(int, int) {}
void SetLineStyle(int, unsigned, int) {}
void SetTextStyle(int, int, int) {}
void SetUserCharSize(int, int, int, int) {}
void SetTextJustify(int, int) {}
void Bar(int, int, int, int) {}
void Line(int, int, int, int) {}
void Rectangle(int, int, int, int) {}
void FillEllipse(int, int, int, int) {}
void OutTextXY(int, int, const std::string&) {}
int TextWidth(const std::string&) { return 0; }
int TextHeight(const std::string&) { return 0; }
unsigned ImageSize(int, int, int, int) { return 0; }
void GetImage(int, int, int, int, void*) {}
void PutImage(int, int, const void*, int) {}
std::uint8_t GetPixel(int, int) { return 0; }
static std::uint8_t blank[ScreenWidth * ScreenHeight];
const std::uint8_t* FramebufferPixels() { return blank; }
std::uint32_t DisplayColour(std::uint8_t) { return 0; }
std::uint64_t FramebufferGeneration() { return 0; }
void ResetGraphics() {}
