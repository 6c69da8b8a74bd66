#pragma once
// SIGHUP (the terminal went away), SIGINT and SIGTERM end a run as closing the window does:
// the handlers only raise a flag, and the backends turn it into a close event at their
// next event, so that whatever was entered is saved and the close is journaled.

// Installs the three handlers. Before any window is opened, so that SDL leaves them be.
void InstallCloseSignals();
// True once one of the three signals arrived.
bool CloseSignalled();
// The signal that arrived last of the three, 0 for none.
int CloseSignalNumber();
