#include "clock/SkyPlaces.h"

#include <erfa.h>
#include <erfam.h>
