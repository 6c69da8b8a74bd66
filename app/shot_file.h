#pragma once
// A shot of the screen written as every other file: whole, through the file system, or not
// at all.
#include <string>

#include "files/file_system.h"

// Writes the screen as a PNG under path and makes it durable at once: a shot is a save
// point of its own, which never waits for the next save to take its name. False with a
// message naming the file on failure; the name then keeps what it had.
bool WriteShotWhole(FileSystem& files, const std::string& path, std::string& error);
