#include "erfa.h"
