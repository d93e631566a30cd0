#include "run/conversion.h"

int main() { run_conversion(); }
