#pragma once

// The resource sets live in the static library; the program and the tests
// register them before anything reads ":/".
void initQuarloUpdateResources();
