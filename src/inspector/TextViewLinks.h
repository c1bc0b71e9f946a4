#pragma once

// The area header's partial-load marker and the text views: the marker shows what the last load
// left out, and a click on it loads the rest into the current text view.
namespace TextViewLinks {

// The marker after a load: shown for 1 (part of the file), gone otherwise.
void Mdrawwarnpoint(int loadResult);
// The marker's click.
void MloadData();

}
