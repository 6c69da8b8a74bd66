/*
 * StartScreen calls StartGraphics itself and must run before ShowFirstScreen.
 */
#pragma once
#include "view/screen_state.h"

void StartScreen(ScreenState& screen);
void StartGraphics();
void ShowFirstScreen(ScreenState& screen);
void EndScreen();
