// What the dialogue writes and a user types, shared by the tests that run the
// real program.
#pragma once

#include <string>

// The program's opening text byte for byte, every line ending in CR LF. One line is 51 blanks
// before its CR LF, built with std::string so that the blanks can be counted.
inline const std::string banner =
    "         POWCONV   (by Zephrolind)\r\n"
    "      is a program for tranforming powder data files\r\n"
    "      such as .dat obtained from the TEXOL program\r\n"
    "      applied on Siemens .raw files.\r\n"
    "         The starting .dat must be :\r\n"
    "                 TITLE\r\n"
    "                 N of points\r\n"
    "                 2-theta starting angle\r\n"
    "                 Step in 2-theta\r\n"
    "                 Intensities, in free format\r\n" +
    std::string(51, ' ') + "\r\n"
    "         The output will be a .rit file in DBW Format\r\n"
    "         readable by GRAFEX :\r\n"
    "         2-theta-zero, step, 2-theta-end, TITLE   as 3F8.3,56A1\r\n"
    "         Intensities                              as 8(F7.0,1X)\r\n"
    "         and also a .uxd file will be created\r\n"
    "\r\n";

// The prompts carry no line end of their own.
inline const std::string name_prompt = "  entry .dat file (no extension) ??";
inline const std::string kind_prompt = "  Daresbury (1) or Siemens (2) or XY (3) ??";
inline const std::string add_prompt = "  Add another pattern ? YES=1, NO=0";
inline const std::string weights_prompt = "  Y=(Y1*C1+Y2*C2)/C3  C1, C2, C3 ?";
// The four processing questions run straight on with nothing between them, in the order they are
// asked.
inline const std::string processing_prompts =
    "  Add a constant to the intensity (No=1, Yes=0)?"
    "  Y=Y*A (No=1, Yes=0)?"
    "  Change the step and interpolate (No=1, Yes=0) ?"
    "  Sum N points in one ? Yes=N, No=0";
// The lines written once the last answer is read.
inline const std::string closing =
    "   Thanks for using POWCONV\r\n"
    "     Care to rounding errors on 2-theta-end...\r\n"
    "   Please type any number and a return to stop\r\n";

// A Siemens-kind pattern of four points.
inline const std::string small_pattern = "Small test pattern\n4\n10.0\n0.5\n1 2 3 4\n";
// Answers that take no processing step.
inline const std::string plain_answers = "2\n0\n1\n1\n1\n0\n0\n";
inline const char* const extensions[] = {".rit", ".uxd", ".rig", ".udf"};

// The notice for an output file that is already there. The name is padded with blanks to 24
// columns, so "a.rit" (5 characters) gets 19 blanks; it is meant for names of up to 24 characters.
inline std::string warning(const std::string& file_name) {
    return " warning, this old file will be deleted :" + file_name + std::string(24 - file_name.size(), ' ') +
           "\r\n";
}
