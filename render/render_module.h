#pragma once
// The renderer as a module of its own, tavorn-render.so, so that only a run that asks for
// PDF, SVG or PNG files loads cairo and the libraries it brings in.
#include "render/render.h"

constexpr const char* RenderModuleFile = "tavorn-render.so";
// The entry's name carries the interface's version, as the window module's does.
constexpr const char* RenderModuleEntry = "tavorn_render_diagrams_v2";

// The module's one entry: RenderDiagrams(*job) into *result.
using RenderModuleEntryFunction = void (*)(const RenderJob* job, RenderResult* result);
