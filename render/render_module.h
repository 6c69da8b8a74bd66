#pragma once
// The renderer as a module of its own, tavorn-render.so, so that only a run that asks for
// PDF, SVG or PNG files, or for problem sheets, loads cairo (and Pango) and the libraries
// they bring in.
#include "render/problem_sheets.h"
#include "render/render.h"

constexpr const char* RenderModuleFile = "tavorn-render.so";
// The entry's name carries the interface's version, as the window module's does.
constexpr const char* RenderModuleEntry = "tavorn_render_diagrams_v1";

// The diagrams' entry: RenderDiagrams(*job) into *result.
using RenderModuleEntryFunction = void (*)(const RenderJob* job, RenderResult* result);

// The problem sheets' entry: RenderSheets(*job) into *result.
constexpr const char* SheetModuleEntry = "tavorn_render_sheets_v1";
using SheetModuleEntryFunction = void (*)(const SheetJob* job, SheetResult* result);
