// The question texts a screenwriter and a novelist work through. Line breaks are CR LF;
// placeholders are upper-case names in parentheses, filled from earlier answers when shown.
#include "questions/question_texts.h"

namespace quill::questions {

// Supplies the wording of the 72 questions in two parallel tables, one for films and one for
// novels. The index is the question number, with entry 0 left empty, and answers are stored under
// that number, so moving a text would put old answers under another question. Adjacent literals
// join into one text: a lost comma merges two questions, shifts those after them and leaves the
// last entry empty, and it still compiles. expandPlaceholders fills a text from left to right and
// looks up answers 18 and 27 by entries already inserted, so in text 30 the names precede the
// characteristics.
const std::array<std::string_view, 73> kScreenplayTexts = {
    "",
    // 1
    "What is the working title of the story?",
    "Describe the intended audience.",
    "How do you want (AUDIENCE) to feel as they leave the theater after seeing (TITLE)?",
    "Briefly describe the beginning, middle and end of (TITLE).",
    "What is the theme of (TITLE): the idea about life that the film leaves with its audience?",
    "State the premise of (TITLE) in one sentence: who wants what, and what stands in the way?",
    "What genre is (TITLE), and what tone must every scene keep for the film to hold together?",
    "In what period does (TITLE) take place, and over how much time does the story unfold?",
    "Where does (TITLE) take place, and how does that world shape the story?",
    "List the specific locations where the scenes are set, and what each one reveals about the "
    "people in it.",
    // 11
    "What is the main conflict of (TITLE)? Later questions quote this answer, so write it as a "
    "phrase.",
    "Tell the plot of (TITLE) as a chain of cause and effect: each event happens because of the "
    "one before it, and therefore leads to the next.",
    "What is at stake? What will be lost if the protagonist fails?",
    "What is the point of attack: the moment the film begins, and why begin there?",
    "What event sets (TITLE) in motion and makes the conflict unavoidable?",
    "What is the Protagonist's name? If (TITLE) requires more than one protagonist, list each "
    "name separately.",
    "What is (PROTAGONIST)'s motivating goal?",
    "What characteristics of (PROTAGONIST) drive the pursuit of that goal?",
    "Why is (TITLE) the story of (PROTAGONIST), and not of another character?",
    "What would count as winning the main conflict for (PROTAGONIST), and what as losing it? The "
    "main conflict, in your words, is (CONFLICT).",
    // 21
    "What deadline forces (PROTAGONIST) to act now, while the main conflict can still be settled? "
    "The main conflict, in your words, is (CONFLICT).",
    "What positive traits make (PROTAGONIST) someone the audience will root for?",
    "What crucial actions does (PROTAGONIST) take that turn the story?",
    "What flaw or weakness of (PROTAGONIST) stands in the way of the goal?",
    "Why will (AUDIENCE) identify with (PROTAGONIST)?",
    "What is the antagonist's name? If (TITLE) requires more than one antagonist, list each "
    "name separately.",
    "What characteristics of (ANTAGONIST) drive the opposition to the protagonist?",
    "In which scene does the audience first see the strength of (ANTAGONIST) demonstrated?",
    "Why does (ANTAGONIST) oppose (PROTAGONIST)?",
    "(PROTAGONIST)'s motivating characteristics are:\r\n"
    "        (PRO-MOTIVATING)       \r\n"
    "(ANTAGONIST)'s motivating characteristics are:\r\n"
    "        (ANT-MOTIVATING)       \r\n"
    "Are these characteristics opposite of each other?",
    // 31
    "Describe how the skills, desires and strengths of (ANTAGONIST) are equal to, if not greater "
    "than, (PROTAGONIST)'s.",
    "What unbreakable bond ties (PROTAGONIST) to (ANTAGONIST), so that neither side can simply "
    "walk away?",
    "What makes (ANTAGONIST) confident of defeating (PROTAGONIST)?",
    "Is there a love interest for the protagonist(s)? List each one separately; if (TITLE) has "
    "none, leave the list empty.",
    "What does (LOVE-INTEREST) offer (PROTAGONIST)?",
    "What are the names of the most important additional or minor characters? List each name "
    "separately.",
    "What does (ADDITIONAL-CHARACTER) bring to (TITLE) that no other character could?",
    "What complications thicken the plot and keep the audience guessing?",
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT I.",
    "(PLOT-POINT-1).\r\n"
    "Does this event introduce a character, move the story forward or propel (PROTAGONIST) into "
    "action?",
    // 41
    "What conflict does (PROTAGONIST) face in ACT I, and how does it force a decision?",
    "Which subplots involve (PROTAGONIST), and how do they echo the main plot?",
    "What do you let (AUDIENCE) know that (PROTAGONIST) does not, and how does that build "
    "suspense?",
    "What plan of action will (PROTAGONIST) carry out to overcome (ANTAGONIST)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT IIA.",
    "(PLOT-POINT-2).\r\n"
    "How does this event add to the momentum of (PROTAGONIST)'s action?",
    "What hurdles will (ANTAGONIST) put in the path of (PROTAGONIST) during ACT IIA?",
    "What particular habit or contradiction makes (PROTAGONIST) real, something the audience "
    "sees this person do that no one else in the film would?",
    "What private detail of (ANTAGONIST)'s life, away from the conflict, makes this character "
    "believable to the audience?",
    "What does (LOVE-INTEREST) want or fear that has nothing to do with the protagonist?",
    // 51
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT IIB "
    "that bring (PROTAGONIST) to the crisis.",
    "(PLOT-POINT-3).\r\n"
    "How does this event continue to propel (PROTAGONIST) into action?",
    "How has the relationship between (LOVE-INTEREST) and the protagonist changed by the midpoint "
    "of (TITLE)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT III.",
    "(ACT-3-EVENTS)\r\n"
    "How does this event resolve or lead to resolution of the conflicts?",
    "What is the peripety of (TITLE): the sudden reversal that turns the protagonist's fortune?",
    "Whether (PROTAGONIST) wins, loses or wins at a cost, why will the audience feel the outcome "
    "was worth the struggle?",
    "Which talents of (PROTAGONIST), and which of (ANTAGONIST), are tested in the final "
    "confrontation?",
    "In the climax, what does (PROTAGONIST) do that settles the main conflict, for better or "
    "worse? The main conflict, in your words, is (CONFLICT).",
    "What solution does (PROTAGONIST) find, and where is it set up earlier in the film?",
    // 61
    "How has (PROTAGONIST) grown, or failed to grow, by the end of the story?",
    "How has (ANTAGONIST) changed by the end of (TITLE)?",
    "How far must (PROTAGONIST) go against (ANTAGONIST), and what is put at risk, whether the "
    "fight is won or lost?",
    "What does the outcome of the story mean for (PROTAGONIST), whether a victory, a defeat or "
    "both at once, and what did it cost?",
    "What comeuppance, if any, does (ANTAGONIST) receive, and how does it follow from what this "
    "character has done?",
    "What does (PROTAGONIST) gain at the end, and what is lost for good?",
    "Finish this sentence: The resolution is credible because ...",
    "Does every scene of (TITLE) serve its main conflict and its theme? Which scenes do not?",
    "Where might the audience predict what happens next in (TITLE), and how will you surprise "
    "them?",
    "Why must you be the one to tell (TITLE), and why now?",
    // 71
    "Which landmark sequences of (TITLE) will the audience remember after the film is over?",
    "In three paragraphs retell (TITLE)'s beginning, middle and end.",
};

// Must stay in step with kScreenplayTexts by number, because lookups by question number do not
// depend on the wording: question 39 asks for the opening events in both tables and question 40
// quotes them through (PLOT-POINT-1). The wording and the placeholders used may differ, as in text
// 2, which names (TITLE) only here. The full stop after (PLOT-POINT-1) belongs to the question:
// appendInsertion cuts the one that ends the inserted text, so "She leaves." shows as "She
// leaves." and not with two stops. Line breaks inside a text are written as CR LF, as in text 30.
const std::array<std::string_view, 73> kNovelTexts = {
    "",
    // 1
    "What is the working title of the novel?",
    "Describe (TITLE)'s intended readership.",
    "How do you want (AUDIENCE) to feel as they close the last page of (TITLE)?",
    "Briefly describe the beginning, middle and end of (TITLE).",
    "What is the theme of (TITLE): the idea about life that the novel leaves with its readers?",
    "State the premise of (TITLE) in one sentence: who wants what, and what stands in the way?",
    "What genre is (TITLE), and what tone must every chapter keep for the novel to hold "
    "together?",
    "In what period does (TITLE) take place, and over how much time does the novel unfold?",
    "Where does (TITLE) take place, and how does that world shape the novel?",
    "List the specific locations where the chapters are set, and what each one reveals about the "
    "people in it.",
    // 11
    "What is the main conflict of (TITLE)? Later questions quote this answer, so write it as a "
    "phrase.",
    "Tell the plot of (TITLE) as a chain of cause and effect: each event happens because of the "
    "one before it, and therefore leads to the next.",
    "What is at stake? What will be lost if the protagonist fails?",
    "What is the point of attack: the moment the novel begins, and why begin there?",
    "What event sets (TITLE) in motion and makes the conflict unavoidable?",
    "What is the Protagonist's name? If (TITLE) requires more than one protagonist, list each "
    "name separately.",
    "What is (PROTAGONIST)'s motivating goal?",
    "What characteristics of (PROTAGONIST) drive the pursuit of that goal?",
    "Why is (TITLE) the story of (PROTAGONIST), and not of another character?",
    "What would count as winning the main conflict for (PROTAGONIST), and what as losing it? The "
    "main conflict, in your words, is (CONFLICT).",
    // 21
    "What deadline forces (PROTAGONIST) to act now, while the main conflict can still be settled? "
    "The main conflict, in your words, is (CONFLICT).",
    "What positive traits make (PROTAGONIST) someone readers will root for?",
    "What crucial actions does (PROTAGONIST) take that turn the novel?",
    "What flaw or weakness of (PROTAGONIST) stands in the way of the goal?",
    "Why will (AUDIENCE) identify with (PROTAGONIST)?",
    "What is the antagonist's name? If (TITLE) requires more than one antagonist, list each "
    "name separately.",
    "What characteristics of (ANTAGONIST) drive the opposition to the protagonist?",
    "In which scene does the reader first see the strength of (ANTAGONIST) demonstrated?",
    "Why does (ANTAGONIST) oppose (PROTAGONIST)?",
    "The (PROTAGONIST)'s motivating characteristics are:\r\n"
    "        (PRO-MOTIVATING)       \r\n"
    "(ANTAGONIST)'s motivating characteristics are:\r\n"
    "        (ANT-MOTIVATING)       \r\n"
    "Are these characteristics in conflict?",
    // 31
    "Describe how the skills, desires and strengths of (ANTAGONIST) are equal to, if not greater "
    "than, (PROTAGONIST)'s.",
    "What unbreakable bond ties (PROTAGONIST) to (ANTAGONIST), so that neither side can simply "
    "walk away?",
    "What makes (ANTAGONIST) confident of defeating (PROTAGONIST)?",
    "Is there a love interest for the protagonist(s)? List each one separately; if (TITLE) has "
    "none, leave the list empty.",
    "What does (LOVE-INTEREST) offer (PROTAGONIST)?",
    "What are the names of the most important additional or minor characters? List each name "
    "separately.",
    "What does (ADDITIONAL-CHARACTER) bring to (TITLE) that no other character could?",
    "What complications thicken the plot and keep readers turning the pages?",
    "Using a separate paragraph for each, list the sequence of events or plot points for "
    "beginning of (TITLE).",
    "(PLOT-POINT-1).\r\n"
    "Does this event introduce a character, move the novel forward or propel (PROTAGONIST) into "
    "action?",
    // 41
    "What conflict does (PROTAGONIST) face in the opening chapters, and how does it force a "
    "decision?",
    "Which subplots involve (PROTAGONIST), and how do they echo the main plot?",
    "What do you let (AUDIENCE) know that (PROTAGONIST) does not, and how does that build "
    "suspense?",
    "What plan of action will (PROTAGONIST) carry out to overcome (ANTAGONIST)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "chapters of (TITLE) that lead up to the midpoint.",
    "(PLOT-POINT-2).\r\n"
    "How does this event add to the momentum of (PROTAGONIST)'s action?",
    "What hurdles will (ANTAGONIST) put in the path of (PROTAGONIST) in the chapters up to the "
    "midpoint?",
    "What particular habit, contradiction or way of noticing things makes (PROTAGONIST) real to "
    "readers?",
    "What private detail of (ANTAGONIST)'s life, away from the conflict, makes this character "
    "believable to readers?",
    "What does (LOVE-INTEREST) want or fear that has nothing to do with the protagonist?",
    // 51
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "chapters from the midpoint of (TITLE) to the crisis that (PROTAGONIST) must face.",
    "(PLOT-POINT-3).\r\n"
    "How does this event continue to propel (PROTAGONIST) into action?",
    "How has the relationship between (LOVE-INTEREST) and the protagonist changed by the midpoint "
    "of (TITLE)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "ending of (TITLE).",
    "(ACT-3-EVENTS)\r\n"
    "How does this event resolve or lead to resolution of the conflicts?",
    "What is the peripety of (TITLE): the sudden reversal that turns the protagonist's fortune?",
    "Whether (PROTAGONIST) wins, loses or wins at a cost, why will readers feel the outcome was "
    "worth the struggle?",
    "Which talents of (PROTAGONIST), and which of (ANTAGONIST), are tested in the final "
    "confrontation?",
    "In the climax, what does (PROTAGONIST) do that settles the (MAIN CONFLICT), for better or "
    "worse?",
    "What solution does (PROTAGONIST) find, and where is it set up earlier in the novel?",
    // 61
    "How has (PROTAGONIST) grown, or failed to grow, by the end of the novel?",
    "How has (ANTAGONIST) changed by the end of (TITLE)?",
    "How far must (PROTAGONIST) go against (ANTAGONIST), and what is put at risk, whether the "
    "fight is won or lost?",
    "What does the outcome of the novel mean for (PROTAGONIST), whether a victory, a defeat or "
    "both at once, and what did it cost?",
    "What does (ANTAGONIST) face at the end: justice, loss, exposure or understanding? How does it "
    "follow from what this character has done?",
    "What does (PROTAGONIST) gain at the end, and what is lost for good?",
    "Finish this sentence: The resolution is credible because ...",
    "Does every chapter of (TITLE) serve its main conflict and its theme? Which chapters do not?",
    "Where might readers predict what happens next in (TITLE), and how will you surprise them?",
    "Why must you be the one to tell (TITLE), and why now?",
    // 71
    "Which landmark scenes of (TITLE) will readers remember after the last page?",
    "In three paragraphs, retell (TITLE)'s beginning, middle and end.",
};

}  // namespace quill::questions
