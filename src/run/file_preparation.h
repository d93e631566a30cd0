// Preparing the files of a pass: NAME.dat opened, the four output files created empty.
#pragma once

/// Reads the base name and opens NAME.dat and the four output files.
void prepare_output_files();
