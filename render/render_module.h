#pragma once
// The renderer as a module of its own, tavorn-render.so, so that only a run that asks for
// PDF, SVG or PNG files loads cairo and the libraries it brings in.
#include "render/render.h"

constexpr const char* RenderModuleFile = "tavorn-render.so";
// The entry's name carries the interface's version, as the window module's does.
constexpr const char* RenderModuleEntry = "tavorn_render_diagrams_v3";

// What the renderer keeps from one file to the next: the fonts, loaded at the first job.
// One per thread that draws.
struct RenderSession;

// The module's one entry. With a job: draws it into *result, with *session, which is made
// at the first call (null before it). With no job: releases *session and sets it to null.
using RenderModuleEntryFunction = void (*)(RenderSession** session, const RenderJob* job, RenderResult* result);
