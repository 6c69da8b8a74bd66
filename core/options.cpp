/*
 * Defines GameOptions, one Options object that lives for the whole run.
 */
#include "core/options.h"

Options GameOptions;
