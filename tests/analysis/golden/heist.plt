Plot Notes

Where does The Long Night take place, and how does that world shape the story?

A port city in winter


What is the main conflict of The Long Night? Later questions quote this answer, so write it as a phrase.

Vera must take the ledger before Marco burns it


Using a separate paragraph for each, list the sequence of events or plot points for ACT I.

Vera arrives in town.

The ledger goes missing


Vera arrives in town..
Does this event introduce a character, move the story forward or propel Vera into action?

It sets her loose.


Using a separate paragraph for each, list the sequence of events or plot points for ACT III.

The vault opens at midnight


In three paragraphs retell The Long Night's beginning, middle and end.

Vera comes home.
She finds the ledger.
She burns it herself.

Why does she burn it?

Freedom.


