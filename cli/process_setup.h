#pragma once

// Sets up what this platform needs before the command-line tool runs.
void setUpProcess();
