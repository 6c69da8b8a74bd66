#pragma once
#include <string>

// Writes the screen as a 640x480 PNG in the colours it shows. False with a message on failure.
bool WriteScreenPng(const std::string& path, std::string& error);
