#pragma once

void StartScreen();
void StartGraphics();
void ShowFirstScreen();
void EndScreen();
