// The question texts a screenwriter and a novelist work through. Line breaks are CR LF;
// placeholders are upper-case names in parentheses, filled from earlier answers when shown.
#include "questions/question_texts.h"

namespace quill::questions {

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
    "What is the main conflict of (TITLE)?",
    "Summarize the plot of (TITLE) as the audience will see it unfold.",
    "What is at stake? What will be lost if the protagonist fails?",
    "What is the point of attack: the moment the film begins, and why begin there?",
    "What event sets (TITLE) in motion and makes the conflict unavoidable?",
    "What is the Protagonist's name? If (TITLE) requires more than one protagonist, list each "
    "name separately.",
    "What is (PROTAGONIST)'s motivating goal?",
    "What characteristics of (PROTAGONIST) drive the pursuit of that goal?",
    "Why is (TITLE) the story of (PROTAGONIST), and not of another character?",
    "What must (PROTAGONIST) do to bring this conflict to an end: (CONFLICT)?",
    // 21
    "What deadline forces (PROTAGONIST) to act now, while there is still time to settle this "
    "conflict: (CONFLICT)?",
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
    "What unbreakable bond ties (PROTAGONIST) to (ANTAGONIST), so that neither can simply walk "
    "away?",
    "Why is (ANTAGONIST) confident of defeating (PROTAGONIST)?",
    "Who is the love interest of the protagonist(s)? If (TITLE) has more than one love interest, "
    "list each name separately.",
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
    "What does (AUDIENCE) know that (PROTAGONIST) does not, and how does that build suspense?",
    "What action does (PROTAGONIST) take to overcome (ANTAGONIST)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT IIA.",
    "(PLOT-POINT-2).\r\n"
    "How does this event add to the momentum of (PROTAGONIST)'s action?",
    "What hurdles does (ANTAGONIST) put in the path of (PROTAGONIST) during ACT IIA?",
    "What makes (PROTAGONIST) real and believable to the audience?",
    "What makes (ANTAGONIST) real and believable to the audience?",
    "What makes (LOVE-INTEREST) real and believable to the audience?",
    // 51
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT IIB "
    "that bring (PROTAGONIST) to the crisis.",
    "(PLOT-POINT-3).\r\n"
    "How does this event continue to propel (PROTAGONIST) into action?",
    "How has the relationship with (LOVE-INTEREST) changed by the midpoint of (TITLE)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for ACT III.",
    "(ACT-3-EVENTS)\r\n"
    "How does this event resolve or lead to resolution of the conflicts?",
    "What is the peripety of (TITLE): the sudden reversal that turns the protagonist's fortune?",
    "Why will the audience feel that the victory of (PROTAGONIST) was worth the struggle?",
    "Which talents of (PROTAGONIST) and (ANTAGONIST) are tested in the final confrontation?",
    "How does (PROTAGONIST) finally resolve the conflict: (CONFLICT)?",
    "What solution does (PROTAGONIST) find, and where is it set up earlier in the film?",
    // 61
    "How has (PROTAGONIST) grown by the end of the story?",
    "How has (ANTAGONIST) changed by the end of (TITLE)?",
    "How has (PROTAGONIST) gone to the limit to defeat (ANTAGONIST)?",
    "What does the victory of (PROTAGONIST) mean, and what did it cost?",
    "How does (ANTAGONIST) receive the comeuppance the audience has been waiting for?",
    "What reward does (PROTAGONIST) receive for the struggle?",
    "The resolution is credible because",
    "Does every scene of (TITLE) serve its main conflict and its theme? Which scenes do not?",
    "Where might the audience predict what happens next in (TITLE), and how will you surprise "
    "them?",
    "Why must you be the one to tell (TITLE), and why now?",
    // 71
    "Which landmark sequences of (TITLE) will the audience remember after the film is over?",
    "In three paragraphs retell (TITLE)'s beginning, middle and end.",
};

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
    "What is the main conflict of (TITLE)?",
    "Summarize the plot of (TITLE) as the reader will follow it.",
    "What is at stake? What will be lost if the protagonist fails?",
    "What is the point of attack: the moment the novel begins, and why begin there?",
    "What event sets (TITLE) in motion and makes the conflict unavoidable?",
    "What is the Protagonist's name? If (TITLE) requires more than one protagonist, list each "
    "name separately.",
    "What is (PROTAGONIST)'s motivating goal?",
    "What characteristics of (PROTAGONIST) drive the pursuit of that goal?",
    "Why is (TITLE) the story of (PROTAGONIST), and not of another character?",
    "What must (PROTAGONIST) do to bring this conflict to an end: (CONFLICT)?",
    // 21
    "What deadline forces (PROTAGONIST) to act now, while there is still time to settle this "
    "conflict: (CONFLICT)?",
    "What positive traits make (PROTAGONIST) someone readers will root for?",
    "What crucial actions does (PROTAGONIST) take that turn the novel?",
    "What flaw or weakness of (PROTAGONIST) stands in the way of the goal?",
    "Why will (AUDIENCE) identify with (PROTAGONIST)?",
    "What is the antagonist's name? If (TITLE) requires more than one antagonist, list each "
    "name separately.",
    "What characteristics of (ANTAGONIST) drive the opposition to the protagonist?",
    "In which chapter does the reader first see the strength of (ANTAGONIST) demonstrated?",
    "Why does (ANTAGONIST) oppose (PROTAGONIST)?",
    "The (PROTAGONIST)'s motivating characteristics are:\r\n"
    "        (PRO-MOTIVATING)       \r\n"
    "(ANTAGONIST)'s motivating characteristics are:\r\n"
    "        (ANT-MOTIVATING)       \r\n"
    "Are these characteristics in conflict?",
    // 31
    "Describe how the skills, desires and strengths of (ANTAGONIST) are equal to, if not greater "
    "than, (PROTAGONIST)'s.",
    "What unbreakable bond ties (PROTAGONIST) to (ANTAGONIST), so that neither can simply walk "
    "away?",
    "Why is (ANTAGONIST) confident of defeating (PROTAGONIST)?",
    "Who is the love interest of the protagonist(s)? If (TITLE) has more than one love interest, "
    "list each name separately.",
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
    "What does (AUDIENCE) know that (PROTAGONIST) does not, and how does that build suspense?",
    "What action does (PROTAGONIST) take to overcome (ANTAGONIST)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "first half of the middle of (TITLE).",
    "(PLOT-POINT-2).\r\n"
    "How does this event add to the momentum of (PROTAGONIST)'s action?",
    "What hurdles does (ANTAGONIST) put in the path of (PROTAGONIST) in the first half of the "
    "middle?",
    "What makes (PROTAGONIST) real and believable to readers?",
    "What makes (ANTAGONIST) real and believable to readers?",
    "What makes (LOVE-INTEREST) real and believable to readers?",
    // 51
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "second half of the middle of (TITLE) that bring (PROTAGONIST) to the crisis.",
    "(PLOT-POINT-3).\r\n"
    "How does this event continue to propel (PROTAGONIST) into action?",
    "How has the relationship with (LOVE-INTEREST) changed by the midpoint of (TITLE)?",
    "Using a separate paragraph for each, list the sequence of events or plot points for the "
    "ending of (TITLE).",
    "(ACT-3-EVENTS)\r\n"
    "How does this event resolve or lead to resolution of the conflicts?",
    "What is the peripety of (TITLE): the sudden reversal that turns the protagonist's fortune?",
    "Why will readers feel that the victory of (PROTAGONIST) was worth the struggle?",
    "Which talents of (PROTAGONIST) and (ANTAGONIST) are tested in the final confrontation?",
    "How does (PROTAGONIST) finally resolve the (MAIN CONFLICT)?",
    "What solution does (PROTAGONIST) find, and where is it set up earlier in the novel?",
    // 61
    "How has (PROTAGONIST) grown by the end of the novel?",
    "How has (ANTAGONIST) changed by the end of (TITLE)?",
    "How has (PROTAGONIST) gone to the limit to defeat (ANTAGONIST)?",
    "What does the victory of (PROTAGONIST) mean, and what did it cost?",
    "How does (ANTAGONIST) receive the comeuppance readers have been waiting for?",
    "What reward does (PROTAGONIST) receive for the struggle?",
    "The resolution is credible because",
    "Does every chapter of (TITLE) serve its main conflict and its theme? Which chapters do not?",
    "Where might readers predict what happens next in (TITLE), and how will you surprise them?",
    "Why must you be the one to tell (TITLE), and why now?",
    // 71
    "Which landmark chapters of (TITLE) will readers remember after the last page?",
    "In three paragraphs, retell (TITLE)'s beginning, middle and end.",
};

}  // namespace quill::questions
