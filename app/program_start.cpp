#include "app/program_start.h"
