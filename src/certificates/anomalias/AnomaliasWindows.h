#pragma once

// The anomaly correction's data form for type 13.
void registerAnomaliasWindows();
