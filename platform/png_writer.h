#pragma once
#include <string>

// Writes the screen as a 640x480 PNG in the colours it shows. False with a message on failure.
bool WriteScreenPng(const std::string& path, std::string& error);
// The same PNG as bytes, for a writer of its own. False with a message on failure.
bool EncodeScreenPng(std::string& png, std::string& error);
