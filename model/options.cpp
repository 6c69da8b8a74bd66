/*
 * Defines the one shared settings object, which starts with the struct's defaults.
 */
#include "model/options.h"

Options GameOptions;
