#pragma once
#include <string>

// The screen as a 640x480 PNG in the colours it shows, as bytes for the caller to write.
// False with a message on failure.
bool EncodeScreenPng(std::string& png, std::string& error);
