#pragma once

// The resource sets live in the static library; the program and the tests
// register them before anything reads ":/".
void initQuarloUpdateResources();

// The program's look, once QApplication exists: the Fusion style under the
// program's style sheet.
void applyQuarloUpdateStyle();
