#include "output/report_folder.h"
