// Installs the program's resources (templates, strings, pictures) into the window layer.
// Call once on the user-interface thread before the first window is created.
#pragma once

void ResInstall();
